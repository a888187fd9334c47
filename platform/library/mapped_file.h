#pragma once
// A regular file's bytes mapped into memory instead of read into it: pages
// the kernel already caches are used as they are, without fresh memory or a
// copy. The mapping is private and may be written; a written page is copied
// then, and the file never changes.
//
// A mapping is guarded against the file shrinking under it: a read of a
// page the file no longer has would end the process with SIGBUS. Here that
// page reads as zeros instead and cut() turns true, so a reader checks cut()
// once it has read what it needs and treats a cut mapping as a read that
// failed (EIO).

#include <sys/types.h>

#include <cstddef>
#include <memory>

class MappedFile {
  public:
    // Maps bytes [0, size) of the regular file open on fd, size its size
    // now. nullptr when fd is not a regular file of at least minimumSize
    // bytes, or it cannot be mapped or guarded; then a reader reads it.
    static std::unique_ptr<MappedFile> map(int fd, size_t minimumSize = 1);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

    // True once a page was read that the file had lost.
    bool cut() const;

    // Copies the bytes into memory of the process, at the same addresses,
    // and lets the file go: it may then be removed, unmounted or changed
    // without reaching the bytes. False, with the mapping as it was, when
    // no memory can be had for the copy.
    bool copyIntoMemory();

  private:
    MappedFile(unsigned char* data, size_t size, int slot)
        : data_(data), size_(size), slot_(slot) {}

    unsigned char* data_;
    size_t size_;
    int slot_;  // in the table of guarded ranges; -1 once copied into memory
    bool cutBeforeCopy_ = false;
};
