#pragma once
// File removal and access tests on disk files.

namespace rt {

// Removes the disk file path; answers 0, or -1 with errno set.
int remove(const char* path);

// access(2): mode 0 asks whether path exists, 2 whether it can be written.
// Answers 0 when it does, -1 otherwise.
int access(const char* path, int mode);

}  // namespace rt
