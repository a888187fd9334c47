#pragma once
// The process-wide store of named in-memory files.
//
// Every stream that opens a name reaches the same file. A file's bytes outlive
// the streams and stay until the file is removed or the process ends. An open
// for writing creates or empties the file and is refused (EBUSY) while any
// other stream holds it open; an open for reading of a missing name is refused
// (ENOENT) and creates nothing. Bytes are never translated. A write for
// which no memory can be had throws std::bad_alloc.
//
// The store itself may be used from any thread, and so may one file: a
// writer publishes its bytes at least every 64 KiB, and a reader on another
// thread sees them as they are published.

#include <cstddef>
#include <memory>
#include <string>

class MappedFile;

namespace rt {

class Stream;

// Opens the memory file name for reading (forRead) or for writing.
Stream* openMemoryFile(const char* name, bool forRead);

// Lets stream, a reader of a memory file, follow the file's writer: a read
// that reaches the end of the bytes published so far waits while a writer
// holds the file open, and meets the end only once the writer has closed it.
// Does nothing to other streams.
void followWriter(Stream* stream);

// Appends the size bytes at data, which lie in input's read window, to
// output without copying them, when both are memory files: output's file
// then shares the storage of those bytes with input's. False, with nothing
// written, when that cannot be done. Used through rt::copyFrom.
bool shareMemoryBytes(const void* data, size_t size, Stream* input, Stream* output);

// Writes bytes [offset, offset + size) of mapping to output as write() does;
// a memory file takes them without a copy: it then holds the mapped pages,
// and the mapping lives as long as any file holds them.
size_t appendMappedBytes(Stream* output, const std::shared_ptr<const MappedFile>& mapping,
                         size_t offset, size_t size);

// Lets go of every disk file whose mapped pages memory files hold (see
// appendMappedBytes): the bytes are copied into memory of the process where
// they lie, so the files may be removed, unmounted or changed. For a
// process that goes on after a conversion; no stream may be reading or
// writing a memory file meanwhile.
void releaseMappedFiles();

// Removes name from the store; streams still open on it keep its bytes until
// they close. Answers 0, or -1 with errno ENOENT.
int removeMemoryFile(const char* name);

// For tests: where the store takes the memory of its files from (alignment
// and size, as std::aligned_alloc); nullptr gives the C library's again.
using ChunkAllocator = void* (*)(size_t alignment, size_t size);
void setChunkAllocator(ChunkAllocator allocator);

// The bytes a memory file holds now (those its writers have flushed), or
// false when there is no such file. For tests and diagnostics.
bool memoryFileContents(const char* name, std::string& bytes);

}  // namespace rt
