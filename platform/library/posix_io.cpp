#include "platform/library/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/library/huge_pages.h"

namespace {

// While it lives, the signals that a failed write raises in this thread
// (SIGPIPE for a pipe without a reader, SIGXFSZ past the file size limit)
// are held back, and those raised meanwhile are discarded when it ends: the
// write fails with EPIPE or EFBIG instead, and the process goes on.
class WriteSignalsHeld {
  public:
    WriteSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previousMask_);
        sigpending(&pendingBefore_);
    }
    ~WriteSignalsHeld() {
        sigset_t pending;
        sigpending(&pending);
        for (int signal : kSignals) {
            if (sigismember(&pending, signal) && !sigismember(&pendingBefore_, signal) &&
                !sigismember(&previousMask_, signal)) {
                discard(signal);
            }
        }
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    WriteSignalsHeld(const WriteSignalsHeld&) = delete;
    WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

  private:
    static constexpr int kSignals[] = {SIGPIPE, SIGXFSZ};

    static void discard(int signal) {
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        struct timespec now {};
        while (sigtimedwait(&one, nullptr, &now) < 0 && errno == EINTR) {
        }
    }

    sigset_t previousMask_;
    sigset_t pendingBefore_;
};

// Waits until fd can take more bytes; false (errno set) when it cannot.
bool waitWritable(int fd) {
    struct pollfd wanted {
        fd, POLLOUT, 0
    };
    int ready;
    do {
        ready = ::poll(&wanted, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace

int openRetrying(const char* path, int flags, int mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const void* data, size_t size) {
    if (size == 0) return true;
    WriteSignalsHeld quiet;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitWritable(fd)) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

long readSome(int fd, void* buffer, size_t size) {
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

// Reads straight into the string's room, which a regular file's size fixes
// beforehand (on huge pages when it is large); room runs out only for a file
// that grows or has no size.
int readAll(int fd, std::string& bytes) {
    struct stat info {};
    bytes.clear();
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        reserveOnHugePages(bytes, static_cast<size_t>(info.st_size) + 1);
    }
    for (;;) {
        size_t used = bytes.size();
        if (bytes.capacity() == used) bytes.reserve(std::max<size_t>(2 * used, 64 * 1024));
        bytes.resize(bytes.capacity());
        long n = readSome(fd, bytes.data() + used, bytes.size() - used);
        int error = n < 0 ? errno : 0;
        bytes.resize(used + static_cast<size_t>(std::max<long>(n, 0)));
        if (n <= 0) return error;
    }
}
