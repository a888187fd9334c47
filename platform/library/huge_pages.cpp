/*
 * Narrows a buffer to the aligned huge pages wholly inside it and passes only those to madvise.
 */
#include "platform/library/huge_pages.h"

#include <sys/mman.h>
#include <cstdint>

void adviseHugePages(void* data, size_t size) {
    auto start = reinterpret_cast<uintptr_t>(data);
    uintptr_t first = (start + kHugePageSize - 1) & ~(uintptr_t{kHugePageSize} - 1);
    // Start 0x300000 with size 0x500000 gives first 0x400000 and last 0x800000: two pages. A range
    // without a whole page gives last <= first.
    uintptr_t last = (start + size) & ~(uintptr_t{kHugePageSize} - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void reserveOnHugePages(std::string& bytes, size_t capacity) {
    if (capacity <= bytes.capacity()) return;
    bytes.reserve(capacity);
    // From twice the page size on, at least one whole aligned page fits wherever the buffer
    // starts.
    if (capacity >= 2 * kHugePageSize) adviseHugePages(bytes.data(), bytes.capacity());
}
