#pragma once
// File removal and access tests on disk files.

namespace rt {

// Removes the disk file path; answers 0, or -1 with errno set.
int remove(const char* path);

// Mode 0: whether path names an existing file or directory. Mode 2: whether
// it names an existing file that can be opened for writing now: a regular
// file is opened write-only and closed at once; a FIFO or a device is only
// tested against its permissions, never opened; a directory never can, and
// a missing file is never created. Answers 0 when it does, -1 with errno
// otherwise.
int access(const char* path, int mode);

}  // namespace rt
