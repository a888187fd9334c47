#include "platform/library/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace {

// The guarded ranges, read by the signal handler without a lock: a slot's
// end is set after its begin and is all that is cleared when it is freed, so
// the handler never sees a range that is not (or no longer) mapped, nor the
// end of one with the begin of another.
struct GuardedRange {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> cut{false};
    std::atomic<bool> taken{false};
};

constexpr int kSlots = 64;
GuardedRange ranges[kSlots];
struct sigaction previousBusAction {};

// True for a signal another process (or this one) sent, which names no
// address, as opposed to a fault the kernel raised.
bool wasSent(const siginfo_t* info) {
    return info->si_code <= 0;
}

// What SIGBUS did before the guard: the signal is handed on to it when the
// fault lies outside every guarded range, or when the signal was sent.
void passOn(int signal, siginfo_t* info, void* context) {
    if (previousBusAction.sa_flags & SA_SIGINFO) {
        previousBusAction.sa_sigaction(signal, info, context);
    } else if (previousBusAction.sa_handler == SIG_IGN && wasSent(info)) {
        return;
    } else if (previousBusAction.sa_handler == SIG_DFL || previousBusAction.sa_handler == SIG_IGN) {
        // A fault comes again when the handler returns, and a sent signal is
        // raised again, now with the default action: the process ends as it
        // would have without us.
        ::signal(signal, SIG_DFL);
        if (wasSent(info)) ::raise(signal);
    } else {
        previousBusAction.sa_handler(signal);
    }
}

// A read past the file's end inside a guarded range: the page becomes a page
// of zeros and the range is marked cut. False when at lies in no range.
bool replaceLostPage(uintptr_t at) {
    auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (GuardedRange& range : ranges) {
        uintptr_t end = range.end.load(std::memory_order_acquire);
        if (at >= end || at < range.begin.load(std::memory_order_relaxed)) continue;
        void* page = reinterpret_cast<void*>(at & ~(pageSize - 1));
        if (::mmap(page, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                   -1, 0) == MAP_FAILED) {
            return false;
        }
        range.cut.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

// A fault in a guarded range is read again from the page of zeros; any
// other SIGBUS is handed on.
void onBusError(int signal, siginfo_t* info, void* context) {
    if (!wasSent(info) && replaceLostPage(reinterpret_cast<uintptr_t>(info->si_addr))) return;
    passOn(signal, info, context);
}

bool installGuard() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &previousBusAction) == 0;
    }();
    return installed;
}

int takeSlot(uintptr_t begin, uintptr_t end) {
    for (int slot = 0; slot < kSlots; ++slot) {
        bool free = false;
        if (!ranges[slot].taken.compare_exchange_strong(free, true)) continue;
        ranges[slot].cut.store(false);
        ranges[slot].begin.store(begin, std::memory_order_relaxed);
        ranges[slot].end.store(end, std::memory_order_release);
        return slot;
    }
    return -1;
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::map(int fd, size_t minimumSize) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<size_t>(info.st_size) < minimumSize || !installGuard()) {
        return nullptr;
    }
    auto size = static_cast<size_t>(info.st_size);
    void* bytes = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (bytes == MAP_FAILED) return nullptr;
    auto begin = reinterpret_cast<uintptr_t>(bytes);
    int slot = takeSlot(begin, begin + size);
    if (slot < 0) {
        ::munmap(bytes, size);
        return nullptr;
    }
    ::madvise(bytes, size, MADV_SEQUENTIAL);
    return std::unique_ptr<MappedFile>(
        new MappedFile(static_cast<unsigned char*>(bytes), size, slot));
}

MappedFile::~MappedFile() {
    if (slot_ < 0) {
        ::munmap(data_, size_);
        return;
    }
    GuardedRange& range = ranges[slot_];
    range.end.store(0, std::memory_order_release);
    ::munmap(data_, size_);
    range.taken.store(false);
}

bool MappedFile::cut() const {
    return slot_ < 0 ? cutBeforeCopy_ : ranges[slot_].cut.load(std::memory_order_acquire);
}

// The copy is made in new memory and then moved over the mapping, which
// that move unmaps: the bytes never leave their addresses.
bool MappedFile::copyIntoMemory() {
    if (slot_ < 0) return true;
    void* copy = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED) return false;
    std::memcpy(copy, data_, size_);
    if (::mremap(copy, size_, size_, MREMAP_MAYMOVE | MREMAP_FIXED, data_) == MAP_FAILED) {
        ::munmap(copy, size_);
        return false;
    }
    GuardedRange& range = ranges[slot_];
    cutBeforeCopy_ = range.cut.load(std::memory_order_acquire);
    range.end.store(0, std::memory_order_release);
    range.taken.store(false);
    slot_ = -1;
    return true;
}
