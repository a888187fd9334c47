#pragma once
// A disk file that one user at a time owns under a fixed name: each owner
// creates it afresh and holds it under an advisory lock (flock) until it is
// done with it, so that an owner in another process waits for it instead of
// writing into the same file.
//
// Creation never writes into anything that stood under the name before: what
// stands there is opened without following a symbolic link, its lock is
// awaited, and it is removed; then the file is created exclusively (never
// through a link), locked, and kept only when the name still names it, else
// all of it is tried again. What stands there and cannot be removed (another
// user's file in a sticky folder, a directory) makes the creation fail.
//
// Where the file system refuses locks, the file is used unlocked.
//
// One ExclusiveFile belongs to one thread at a time.

#include <sys/types.h>

#include <string>

namespace rt {

class Stream;

class ExclusiveFile {
  public:
    ExclusiveFile() = default;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    // Releases the file.
    ~ExclusiveFile();

    // Makes path afresh as above, waiting for the lock of its previous owner,
    // and holds it. Answers a stream that writes into it in text mode ("w":
    // each LF stored as CR LF), which the caller closes; nullptr with errno
    // set when the file cannot be made. A file held before is released first.
    Stream* create(const char* path);

    // Removes the name while the file is held, when it still names this
    // file. Answers 0, or -1 with errno set.
    int remove();

    // Gives up the lock; the file stays unless removed. Nothing when nothing
    // is held.
    void release();

  private:
    int fd_ = -1;
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Removes path unless another owner holds its lock; never waits. A file that
// an ExclusiveFile of this process holds is removed (the process is done with
// it). What cannot be opened to test its lock (a symbolic link, a file the
// user may not read) is removed as it is. Answers 0 when path is gone or was
// never there, -1 with errno set when it stays (EWOULDBLOCK: held).
int removeUnlessHeld(const char* path);

}  // namespace rt
