// Any bytes, any option flags, both code pages: the conversion must finish
// without a crash, a hang or a leak, and hold its invariants.
//
// The first byte selects the options (bit 0 NoNL, 1 NoBR, 2 AddUrl, 3 MixUrl,
// 4 code page 850); the rest is the HTML source.

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_options.h"
#include "convert/strip_source.h"
#include "platform/library/posix_io.h"
#include "platform/system/code_page.h"
#include "tools/headless_window.h"

namespace {

// Flags of libFuzzer whose value is a path.
constexpr std::string_view kPathFlags[] = {
    "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file="};

std::string absoluteFrom(const std::string& start, std::string_view path) {
    if (path.empty() || path[0] == '/') return std::string(path);
    return start + "/" + std::string(path);
}

std::string withAbsolutePath(const std::string& start, std::string argument) {
    if (argument.empty()) return argument;
    if (argument[0] != '-') return absoluteFrom(start, argument);
    for (std::string_view flag : kPathFlags) {
        if (argument.starts_with(flag)) {
            return std::string(flag) + absoluteFrom(start, argument.substr(flag.size()));
        }
    }
    return argument;
}

void enterScratchDirectory() {
    static bool entered = false;
    if (entered) return;
    char pattern[] = "/tmp/tagrinse-fuzz-XXXXXX";
    if (!::mkdtemp(pattern) || ::chdir(pattern) != 0) std::abort();
    entered = true;
}

}  // namespace

// The first input moves the process into a scratch directory, and libFuzzer
// reads and writes its corpus folders and crash inputs by the paths it was
// given after that: every relative path given is made absolute first, and
// crash inputs go to the starting directory unless a prefix is given.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    std::string start = std::filesystem::current_path().string();
    bool artifactPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        artifactPrefix = artifactPrefix || argument.starts_with(kPathFlags[0]);
        arguments.push_back(i == 0 ? argument : withAbsolutePath(start, argument));
    }
    if (!artifactPrefix) arguments.push_back(std::string(kPathFlags[0]) + start + "/");
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratchDirectory();
    if (size == 0) return 0;
    uint8_t options = data[0];
    NoNL = options & 1;
    NoBR = (options >> 1) & 1;
    AddUrl = (options >> 2) & 1;
    MixUrl = (options >> 3) & 1;
    SaveTemp = 0;
    DosSetProcessCp(options & 16 ? 850 : 437);

    FILE* source = std::fopen("source.html", "wb");
    if (!source) std::abort();
    std::fwrite(data + 1, 1, size - 1, source);
    std::fclose(source);

    HeadlessWindow window("source.html");
    if (stripSource(window) != 1 || window.convertOk != 1) std::abort();
    // No stage after the first writes a NUL, and the work file always ends
    // with a line end, so the editor holds at least one.
    if (window.editorText.find('\0') != std::string::npos) std::abort();
    if (window.editorText.empty() || window.editorText.back() != '\n') std::abort();
    return 0;
}
