#include "platform/library/atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/library/posix_io.h"

namespace {

constexpr int kNewFileMode = 0666;  // less the umask
constexpr int kLinkDepth = 40;      // as the kernel's limit on nested links

// Closes fd and answers error, or the close's errno when error is 0.
int closeKeepingError(int fd, int error) {
    if (::close(fd) != 0 && error == 0) return errno;
    return error;
}

// Writes bytes into the regular file fd and waits until they are on disk,
// so that late failures (a full disk, a quota) are seen here.
int fillAndSync(int fd, std::string_view bytes) {
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) return errno;
    return 0;
}

// The directory part of path ("." when it has none).
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file's own name: the part after the last '/'.
std::string baseNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

void syncDirectory(const std::string& directory) {
    int fd = openRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Errors of an O_TMPFILE open that mean the file system (or the kernel) has
// no unnamed files, rather than that no file can be made there.
bool noUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The name under which this process reaches its descriptor fd.
std::string selfPathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file in directory (O_TMPFILE) that linkUnnamed can name later;
// -1 with errno set otherwise. Without /proc (a chroot, a bare container)
// it could never be named: that fails as a file system without unnamed
// files does, so the caller takes a named file instead.
int openUnnamed(const std::string& directory, int mode) {
    int fd = openRetrying(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat info {};
    if (::lstat(selfPathOf(fd).c_str(), &info) != 0) {
        ::close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
}

// Gives the unnamed file fd the name path; answers 0 or errno (EEXIST when
// path is taken).
int linkUnnamed(int fd, const std::string& path) {
    std::string self = selfPathOf(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    return errno;
}

// A name beside target that nothing holds yet, for the replacement.
std::string temporaryNameFor(const std::string& directory, const std::string& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = directory + "/." + baseNameOf(target).substr(0, 100) + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// The new content of an existing file, not yet in its place: an unnamed
// file beside it where the file system has them, else a named temporary
// file. Whatever of it is not renamed into place is removed with it.
class Replacement {
  public:
    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }

    // Makes the file in directory; answers 0 or errno.
    int create(const std::string& directory, const std::string& target) {
        directory_ = directory;
        target_ = target;
        fd_ = openUnnamed(directory, 0600);
        if (fd_ >= 0 || !noUnnamedFiles(errno)) return fd_ >= 0 ? 0 : errno;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = temporaryNameFor(directory, target);
            fd_ = openRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ >= 0) {
                name_ = name;
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }

    int fd() const { return fd_; }

    // Gives the file the owner, group and permission bits of old; false when
    // any of them cannot be kept.
    bool takeLooksOf(const struct stat& old) {
        struct stat now {};
        if (::fstat(fd_, &now) != 0) return false;
        if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
            (void)::fchown(fd_, old.st_uid, old.st_gid);
        }
        // After the owner: a change of owner may clear the set-id bits.
        (void)::fchmod(fd_, old.st_mode & 07777);
        if (::fstat(fd_, &now) != 0) return false;
        return now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
               (now.st_mode & 07777) == (old.st_mode & 07777);
    }

    // Puts the complete file in place of the target; answers 0 or errno
    // (EPERM or EACCES when the folder refuses the rename).
    int commit() {
        int error = name_.empty() ? linkUnderTemporaryName() : 0;
        if (error == 0) {
            error = closeKeepingError(fd_, 0);
            fd_ = -1;
        }
        if (error == 0 && ::rename(name_.c_str(), target_.c_str()) != 0) error = errno;
        if (error != 0) return error;
        name_.clear();
        syncDirectory(directory_);
        return 0;
    }

  private:
    int linkUnderTemporaryName() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = temporaryNameFor(directory_, target_);
            int error = linkUnnamed(fd_, name);
            if (error == 0) name_ = name;
            if (error != EEXIST) return error;
        }
        return EEXIST;
    }

    int fd_ = -1;
    std::string directory_;
    std::string target_;
    std::string name_;  // the temporary name while it has one
};

// The direct write of an existing regular file: emptied, then written.
// Opened without O_CREAT, which a sticky folder may refuse for another
// user's file (protected_regular) though the file itself is writable.
int writeInPlace(const std::string& target, std::string_view bytes) {
    int fd = openRetrying(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    return closeKeepingError(fd, fillAndSync(fd, bytes));
}

bool openableForWriting(const std::string& target) {
    int probe = openRetrying(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return false;
    ::close(probe);
    return true;
}

// target is the resolved path of an existing regular file.
int replaceFile(const std::string& target, const struct stat& old, std::string_view bytes) {
    if (!openableForWriting(target)) return errno;
    if (old.st_nlink != 1) return writeInPlace(target, bytes);
    Replacement replacement;
    if (int error = replacement.create(directoryOf(target), target)) {
        // No new file can be made here: the file itself is the only way.
        if (error == EACCES || error == EPERM) return writeInPlace(target, bytes);
        return error;
    }
    if (!replacement.takeLooksOf(old)) return writeInPlace(target, bytes);
    if (int error = fillAndSync(replacement.fd(), bytes)) return error;
    int error = replacement.commit();
    if (error == EPERM || error == EACCES) return writeInPlace(target, bytes);
    return error;
}

// Creates path with exactly bytes, or answers the errno and leaves nothing.
int createWhole(const std::string& path, std::string_view bytes) {
    int fd = openUnnamed(directoryOf(path), kNewFileMode);
    if (fd >= 0) {
        int error = fillAndSync(fd, bytes);
        if (error == 0) error = linkUnnamed(fd, path);
        error = closeKeepingError(fd, error);
        if (error == 0) syncDirectory(directoryOf(path));
        return error;
    }
    if (!noUnnamedFiles(errno)) return errno;
    fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                      kNewFileMode);
    if (fd < 0) return errno;
    int error = closeKeepingError(fd, fillAndSync(fd, bytes));
    if (error != 0) ::unlink(path.c_str());
    return error;
}

// A FIFO, a device or a directory: opened for writing, never created.
// O_NONBLOCK only for the open, so that a FIFO without a reader fails with
// ENXIO instead of waiting; the writes then block until all is taken.
int writeToSpecialFile(const char* path, std::string_view bytes) {
    int fd = openRetrying(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return closeKeepingError(fd, writeAll(fd, bytes.data(), bytes.size()) ? 0 : errno);
}

// The file that path names through dangling symbolic links: path itself when
// it is no link; ELOOP when the links go on too deep.
int resolveDanglingLinks(std::string& path) {
    for (int depth = 0; depth < kLinkDepth; ++depth) {
        char target[PATH_MAX];
        ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0) return errno == EINVAL || errno == ENOENT ? 0 : errno;
        std::string next(target, static_cast<size_t>(length));
        path = next[0] == '/' ? next : directoryOf(path) + "/" + next;
    }
    return ELOOP;
}

}  // namespace

int atomicFileWrite(const char* path, std::string_view bytes) {
    struct stat old {};
    if (::stat(path, &old) != 0) {
        if (errno != ENOENT) return errno;
        std::string target(path);
        if (int error = resolveDanglingLinks(target)) return error;
        return createWhole(target, bytes);
    }
    if (!S_ISREG(old.st_mode)) return writeToSpecialFile(path, bytes);
    char* resolved = ::realpath(path, nullptr);
    if (resolved == nullptr) return errno;
    std::string target(resolved);
    std::free(resolved);
    return replaceFile(target, old, bytes);
}
