#pragma once
// Streams on disk files.

namespace rt {

class Stream;

enum class DiskOpenMode { kRead, kTruncate, kAppend };

// Opens path; with translateLineEnds every LF written is stored as CR LF.
// Answers nullptr with errno set when the file cannot be opened.
Stream* openDiskFile(const char* path, DiskOpenMode mode, bool translateLineEnds);

// A stream on fd, an open descriptor that the stream then owns and closes,
// reading (forRead) or writing as openDiskFile's would.
Stream* adoptDiskFile(int fd, bool forRead, bool translateLineEnds);

}  // namespace rt
