// Makes the reads or the writes of one file fail with EIO, for the tests of
// what a program does with a file it cannot read or write whole. Preloaded
// into the program under test (LD_PRELOAD); the environment says which:
//   TAGRINSE_FAULT_FILE   part of the path given to open (for an unnamed
//                         file, of its folder)
//   TAGRINSE_FAULT_OP     "read" or "write"
//   TAGRINSE_FAULT_AFTER  how many bytes get through first (default 0)
//                         (a mapping of the file: its pages from the first
//                         one past that many bytes on fail as a real read
//                         error in a mapped page does, with SIGBUS)
//   TAGRINSE_NO_TMPFILE   when set, every unnamed-file open (O_TMPFILE)
//                         fails with EOPNOTSUPP, as on a file system
//                         without unnamed files

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFd = 4096;
std::atomic<bool> faulty[kMaxFd];
std::atomic<long> passed{0};

const char* setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool faultsOn(const char* op) {
    return std::strcmp(setting("TAGRINSE_FAULT_OP"), op) == 0;
}

int track(int fd, const char* path) {
    const char* part = setting("TAGRINSE_FAULT_FILE");
    if (fd >= 0 && fd < kMaxFd) faulty[fd] = *part != '\0' && path && std::strstr(path, part);
    return fd;
}

mode_t modeOf(int flags, va_list arguments) {
    bool hasMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return hasMode ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// How many of size bytes may go through on fd: all, or what is left before
// the fault; -1 (errno EIO) once nothing is.
long allowance(int fd, size_t size, const char* op) {
    if (fd < 0 || fd >= kMaxFd || !faulty[fd] || !faultsOn(op)) return static_cast<long>(size);
    long left = std::atol(setting("TAGRINSE_FAULT_AFTER")) - passed;
    if (left <= 0) {
        errno = EIO;
        return -1;
    }
    long granted = static_cast<long>(size) < left ? static_cast<long>(size) : left;
    passed += granted;
    return granted;
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int openThrough(const char* name, const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE && *setting("TAGRINSE_NO_TMPFILE") != '\0') {
        errno = EOPNOTSUPP;
        return -1;
    }
    auto next = real<int (*)(const char*, int, ...)>(name);
    return track(next(path, flags, mode), path);
}

// A descriptor duplicated by fcntl shares the original's fault.
int fcntlThrough(const char* name, int fd, int command, void* argument) {
    auto next = real<int (*)(int, int, ...)>(name);
    int answer = next(fd, command, argument);
    bool duplicate = command == F_DUPFD || command == F_DUPFD_CLOEXEC;
    if (duplicate && answer >= 0 && answer < kMaxFd && fd >= 0 && fd < kMaxFd) {
        faulty[answer] = faulty[fd].load();
    }
    return answer;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openThrough("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openThrough("open64", path, flags, mode);
}

int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return fcntlThrough("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return fcntlThrough("fcntl64", fd, command, argument);
}

// The pages past the allowance are mapped from an empty file: reading them
// raises SIGBUS.
void* mmap(void* address, size_t size, int protection, int flags, int fd, off_t offset) {
    static auto next = real<void* (*)(void*, size_t, int, int, int, off_t)>("mmap");
    void* mapped = next(address, size, protection, flags, fd, offset);
    if (mapped == MAP_FAILED || fd < 0 || fd >= kMaxFd || !faulty[fd] || !faultsOn("read")) {
        return mapped;
    }
    auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t good = static_cast<size_t>(std::atol(setting("TAGRINSE_FAULT_AFTER")));
    good = (good + pageSize - 1) / pageSize * pageSize;
    if (good >= size) return mapped;
    int empty = memfd_create("io-fault", MFD_CLOEXEC);
    if (empty < 0 || next(static_cast<char*>(mapped) + good, size - good, protection,
                          MAP_PRIVATE | MAP_FIXED, empty, 0) == MAP_FAILED) {
        std::abort();
    }
    close(empty);
    return mapped;
}

ssize_t read(int fd, void* buffer, size_t size) {
    static auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    long granted = allowance(fd, size, "read");
    return granted < 0 ? -1 : next(fd, buffer, static_cast<size_t>(granted));
}

ssize_t write(int fd, const void* buffer, size_t size) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    long granted = allowance(fd, size, "write");
    return granted < 0 ? -1 : next(fd, buffer, static_cast<size_t>(granted));
}
}
