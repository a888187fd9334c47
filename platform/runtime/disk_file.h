#pragma once
// Streams on disk files.

#include <cstddef>
#include <memory>

class MappedFile;

namespace rt {

class Stream;

enum class DiskOpenMode { kRead, kTruncate, kAppend };

// Opens path; with translateLineEnds every LF written is stored as CR LF.
// Answers nullptr with errno set when the file cannot be opened.
Stream* openDiskFile(const char* path, DiskOpenMode mode, bool translateLineEnds);

// A stream on fd, an open descriptor that the stream then owns and closes,
// reading (forRead) or writing as openDiskFile's would.
Stream* adoptDiskFile(int fd, bool forRead, bool translateLineEnds);

// The file stream reads, mapped (see MappedFile), when stream reads a regular
// disk file of at least minimumSize bytes and has read nothing of it yet:
// the stream's reads then go on past the mapped bytes, so a file that grows
// meanwhile is read to its end. nullptr, with nothing changed, otherwise.
std::unique_ptr<MappedFile> mapUnread(Stream* stream, size_t minimumSize);

}  // namespace rt
