#pragma once
// Runs one conversion twice in the current directory, once by the reference
// and once by the program's conversion, from the same starting state, and
// compares everything either leaves behind: the result, the window's flags,
// editor text, status and exception box, every stage file, the work file and
// the auto-save file. For the differential test and fuzzer.

#include <string>

struct DifferentialCase {
    std::string html;  // the source's bytes
    int noNL = 0, noBR = 0, addUrl = 0, mixUrl = 0, saveTemp = 0;
    int codePage = 437;
    bool autoSave = false;
    bool sourceMissing = false;
    // Index into differentialStageFiles() of a stage file that another
    // stream holds open while the conversion runs, or -1.
    int busyStageFile = -1;
    bool workFileBlocked = false;  // a directory stands where the work file goes
};

// The names of the stage files, in the order the conversion writes them.
const char* const* differentialStageFiles();
int differentialStageFileCount();

// Empty when both conversions left the same; else what differs.
std::string compareWithReference(const DifferentialCase& c);
