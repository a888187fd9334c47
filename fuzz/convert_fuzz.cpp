// Any bytes, any option flags, both code pages: the conversion must finish
// without a crash, a hang or a leak, and hold its invariants.
//
// The first byte selects the options (bit 0 NoNL, 1 NoBR, 2 AddUrl, 3 MixUrl,
// 4 code page 850); the rest is the HTML source.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/conversion_options.h"
#include "convert/strip_source.h"
#include "fuzz/scratch_directory.h"
#include "platform/library/posix_io.h"
#include "platform/system/code_page.h"
#include "tools/headless_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratchDirectory("tagrinse-fuzz");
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
