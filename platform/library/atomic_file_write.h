#pragma once
// Writing a whole file so that a failed or interrupted write never leaves it
// damaged, wherever that keeps everything a direct write would keep.

#include <string_view>

// Makes bytes the whole content of the file at path; answers 0, or the errno
// of the failure. Never reports success for bytes that did not all arrive.
//
// A missing file (through a dangling symbolic link, the file it names) is
// made whole or not at all: the bytes go to an unnamed file in its folder
// (O_TMPFILE), which gets its name only when complete. Where the file system
// has no unnamed files, or there is no /proc to name one through, the file
// is created exclusively and removed again when the write fails.
//
// An existing regular file that can be opened for writing (through symbolic
// links, the file they lead to) is replaced atomically when the replacement
// keeps all that writing it directly would: its owner and group, its single
// link, and a rename the folder allows. The bytes go to an unnamed file
// beside it with its owner, group and permission bits (a named temporary
// file ".NAME.XXXXXX" where there are no unnamed files), flushed to
// disk, linked in under a temporary name and renamed over it. A failure at
// any point leaves the old file as it was and nothing beside it; an
// interrupted write leaves a temporary file only in the short window between
// the link and the rename.
//
// Otherwise an existing regular file is written in place (emptied, then
// written): one with other hard links, one whose owner or group the
// replacement could not take, one in a folder where no new file can be made
// or that refuses the rename (another user's file in a sticky folder). A
// failure part-way then leaves it cut, and answers the errno. A file that
// cannot be opened for writing fails with that open's errno and is never
// replaced, even where its folder would allow a rename.
//
// Anything else (a FIFO, a device, a directory) is opened for writing,
// never created: a FIFO without a reader fails at once with ENXIO instead of
// waiting for one, a pipe receives every byte however slowly it is read, and
// a reader that goes away fails the write with EPIPE.
//
// Not safe against another process writing the same file at the same time.
int atomicFileWrite(const char* path, std::string_view bytes);
