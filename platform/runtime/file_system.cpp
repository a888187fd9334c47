#include "platform/runtime/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/library/posix_io.h"

namespace rt {

int remove(const char* path) {
    return ::unlink(path);
}

int access(const char* path, int mode) {
    if (mode != 2) return ::access(path, F_OK);
    struct stat info {};
    if (::stat(path, &info) != 0) return -1;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    // Opening a FIFO or a device has effects of its own (a FIFO's reader
    // would see the end before any write): only regular files are opened.
    if (!S_ISREG(info.st_mode)) return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS);
    int fd = openRetrying(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    ::close(fd);
    return 0;
}

}  // namespace rt
