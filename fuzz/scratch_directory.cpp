/*
 * Makes the fuzzer's path arguments absolute, then moves the process into a new directory.
 * libFuzzer calls LLVMFuzzerInitialize before any input, while the current directory is still the
 * starting one. The move waits for the first enterScratchDirectory call, which the fuzz targets
 * make on each input.
 */
#include "fuzz/scratch_directory.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Flags of libFuzzer whose value is a path; the first is the crash prefix.
constexpr std::string_view kPathFlags[] = {
    "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file="};

std::string absoluteFrom(const std::string& start, std::string_view path) {
    if (path.empty() || path[0] == '/') return std::string(path);
    return start + "/" + std::string(path);
}

// Started in /w, "-dict=d.txt" becomes "-dict=/w/d.txt"; flags not in kPathFlags pass unchanged.
std::string withAbsolutePath(const std::string& start, const std::string& argument) {
    if (argument.empty()) return argument;
    if (argument[0] != '-') return absoluteFrom(start, argument);
    for (std::string_view flag : kPathFlags) {
        if (argument.starts_with(flag)) {
            return std::string(flag) + absoluteFrom(start, argument.substr(flag.size()));
        }
    }
    return argument;
}

}  // namespace

void enterScratchDirectory(const char* stem) {
    static bool entered = false;
    if (entered) return;
    std::string pattern = std::string("/tmp/") + stem + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern, which chdir then uses.
    if (!::mkdtemp(pattern.data()) || ::chdir(pattern.c_str()) != 0) std::abort();
    entered = true;
}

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
    // Pointers are taken only once arguments has stopped growing: a reallocation would move the
    // strings and leave them dangling.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
    return 0;
}
