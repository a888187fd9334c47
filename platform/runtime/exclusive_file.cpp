#include "platform/runtime/exclusive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/library/posix_io.h"
#include "platform/runtime/disk_file.h"

namespace rt {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// The files this process's ExclusiveFiles hold, for removeUnlessHeld.
std::mutex heldMutex;
std::vector<FileId>& heldFiles() {
    static auto* files = new std::vector<FileId>;  // never destroyed: used at exit
    return *files;
}

void markHeld(FileId id, bool held) {
    std::lock_guard lock(heldMutex);
    std::vector<FileId>& files = heldFiles();
    if (held) {
        files.push_back(id);
    } else if (auto found = std::find(files.begin(), files.end(), id); found != files.end()) {
        files.erase(found);
    }
}

bool heldHere(FileId id) {
    std::lock_guard lock(heldMutex);
    const std::vector<FileId>& files = heldFiles();
    return std::find(files.begin(), files.end(), id) != files.end();
}

// What stands at path, opened to test and take its lock: no link followed,
// no wait for a FIFO's writer, no terminal taken over.
int openWhatStands(const char* path) {
    return openRetrying(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Takes the lock of fd; false only when another owner holds it and
// operation did not wait. A file system that refuses locks counts as taken.
bool lock(int fd, int operation) {
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno != EWOULDBLOCK;
}

bool idOf(int fd, FileId& id) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    id = {info.st_dev, info.st_ino};
    return true;
}

// Whether path names the file open as fd, without following a link.
bool namesFile(const char* path, int fd) {
    struct stat named {};
    FileId id;
    return idOf(fd, id) && ::lstat(path, &named) == 0 && FileId(named.st_dev, named.st_ino) == id;
}

int unlinkGone(const char* path) {
    return ::unlink(path) == 0 || errno == ENOENT ? 0 : -1;
}

// Removes what stands at path once its owner is done with it. Answers 0 when
// the name is free to be created again (or another owner has just taken it,
// which the exclusive creation then tells), -1 when it cannot be freed.
int removeOnceFree(const char* path) {
    int fd = openWhatStands(path);
    if (fd < 0) return errno == ENOENT ? 0 : unlinkGone(path);
    lock(fd, LOCK_EX);
    // Its owner may have removed it meanwhile, and another made a new one.
    int result = namesFile(path, fd) ? unlinkGone(path) : 0;
    int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

}  // namespace

ExclusiveFile::~ExclusiveFile() {
    release();
}

Stream* ExclusiveFile::create(const char* path) {
    release();
    for (;;) {
        if (removeOnceFree(path) != 0) return nullptr;
        int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;  // another owner was quicker
        if (fd < 0) return nullptr;
        lock(fd, LOCK_EX);
        FileId id;
        if (!namesFile(path, fd) || !idOf(fd, id)) {
            // Removed by another owner before the lock was taken.
            ::close(fd);
            continue;
        }
        // The stream writes through a descriptor of its own, so closing it
        // leaves the lock with fd.
        int streamFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (streamFd < 0) {
            int error = errno;
            ::unlink(path);
            ::close(fd);
            errno = error;
            return nullptr;
        }
        Stream* stream = adoptDiskFile(streamFd, false, true);
        fd_ = fd;
        path_ = path;
        std::tie(device_, inode_) = id;
        markHeld(id, true);
        return stream;
    }
}

int ExclusiveFile::remove() {
    if (fd_ < 0) {
        errno = ENOENT;
        return -1;
    }
    if (!namesFile(path_.c_str(), fd_)) {
        errno = ENOENT;
        return -1;
    }
    return ::unlink(path_.c_str());
}

void ExclusiveFile::release() {
    if (fd_ < 0) return;
    markHeld({device_, inode_}, false);
    // Closing the last descriptor of the open file gives up its lock.
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

int removeUnlessHeld(const char* path) {
    int fd = openWhatStands(path);
    if (fd < 0) return errno == ENOENT ? 0 : unlinkGone(path);
    FileId id;
    bool free = lock(fd, LOCK_EX | LOCK_NB) || (idOf(fd, id) && heldHere(id));
    int result = -1;
    if (!free) {
        errno = EWOULDBLOCK;
    } else {
        result = namesFile(path, fd) ? unlinkGone(path) : 0;
    }
    int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

}  // namespace rt
