#pragma once
// The work file "__tmp2__" in the current directory: the converted text on
// its way into the editor, kept for the user's external editor when SaveTemp
// is on. Users' scripts read it under this name and in this place. Each
// conversion owns it from its creation until the editor has imported it (and
// it is removed), so a conversion of another copy of the program in the same
// folder waits (platform/runtime/exclusive_file.h).

inline constexpr char kWorkFileName[] = "__tmp2__";

// Removes the work file unless another copy's conversion holds it, without
// waiting; for Exit and Exit to Word Processor. The answer may be ignored.
int removeWorkFileUnlessHeld();
