// Any bytes, any option flags, both code pages: the program's conversion
// must leave every stage file, the work file, the editor text and the
// auto-save file byte for byte as the reference conversion does.
//
// The first byte selects the options (bit 0 NoNL, 1 NoBR, 2 AddUrl, 3 MixUrl,
// 4 code page 850, 5 SaveTemp, 6 no auto-save); the rest is the HTML source.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_directory.h"
#include "tests/reference/differential_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratchDirectory("tagrinse-diff-fuzz");
    if (size == 0) return 0;
    uint8_t options = data[0];
    DifferentialCase c;
    c.html.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    c.noNL = options & 1;
    c.noBR = (options >> 1) & 1;
    c.addUrl = (options >> 2) & 1;
    c.mixUrl = (options >> 3) & 1;
    c.codePage = options & 16 ? 850 : 437;
    c.saveTemp = (options >> 5) & 1;
    c.autoSave = !((options >> 6) & 1);
    std::string report = compareWithReference(c);
    if (!report.empty()) {
        std::fprintf(stderr, "the conversion differs from the reference:\n%s", report.c_str());
        std::abort();
    }
    return 0;
}
