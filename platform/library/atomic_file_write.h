#pragma once
// Writing a whole file so that a failed or interrupted write never leaves it
// damaged, wherever the file system allows it.

#include <string_view>

// Makes bytes the whole content of the file at path; answers 0, or the errno
// of the failure.
//
// An existing regular file that can be opened for writing (through symbolic
// links, the file they lead to) is replaced atomically: the bytes go to a new
// temporary file beside it, which takes the old file's permission bits (and,
// where allowed, its owner), is flushed to disk and then renamed over it. A
// failure at any point leaves the old file as it was and no temporary file
// behind.
//
// In every other case the bytes are written to path directly (created with
// mode 0666 less the umask, or emptied first): a missing file, anything that
// is not a regular file, and a writable file in a directory where no new
// file can be made. So a file that cannot be opened for writing fails with
// that open's errno and is never replaced, even where its directory would
// allow a rename.
//
// Not safe against another process writing the same file at the same time.
int atomicFileWrite(const char* path, std::string_view bytes);
