#include "platform/library/atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/library/posix_io.h"

namespace {

// Closes fd and answers error, or the close's errno when error is 0.
int closeKeepingError(int fd, int error) {
    if (::close(fd) != 0 && error == 0) return errno;
    return error;
}

int writeDirectly(const char* path, std::string_view bytes) {
    int fd = openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = writeAll(fd, bytes.data(), bytes.size()) ? 0 : errno;
    return closeKeepingError(fd, error);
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

// Best effort: the new file should look like the one it replaces. Ownership
// changes only where the system allows it; the mode is set after it, since a
// change of owner may clear the set-id bits.
void copyOwnerAndMode(int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        (void)ignored;
    }
    (void)::fchmod(fd, old.st_mode & 07777);
}

void syncDirectory(const std::string& directory) {
    int fd = openRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

int fillTemporary(int fd, const struct stat& old, std::string_view bytes) {
    copyOwnerAndMode(fd, old);
    int error = 0;
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) error = errno;
    return closeKeepingError(fd, error);
}

// target is the resolved path of an existing regular file.
int replaceAtomically(const std::string& target, const struct stat& old, std::string_view bytes) {
    int probe = openRetrying(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return errno;
    ::close(probe);

    std::string directory = directoryOf(target);
    std::string temporary = directory + "/." + baseNameOf(target).substr(0, 100) + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        // No new file can be made here: the file itself is the only way.
        if (errno == EACCES || errno == EPERM) return writeDirectly(target.c_str(), bytes);
        return errno;
    }
    int error = fillTemporary(fd, old, bytes);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncDirectory(directory);
    return 0;
}

}  // namespace

int atomicFileWrite(const char* path, std::string_view bytes) {
    struct stat old {};
    if (::stat(path, &old) != 0 || !S_ISREG(old.st_mode)) return writeDirectly(path, bytes);
    char* resolved = ::realpath(path, nullptr);
    if (resolved == nullptr) return writeDirectly(path, bytes);
    std::string target(resolved);
    std::free(resolved);
    return replaceAtomically(target, old, bytes);
}
