#pragma once
// Large buffers on huge pages: the kernel is asked to back the whole 2 MiB
// pages inside a buffer with huge pages, which saves a page fault (and its
// page clearing) for every 4 KiB of a buffer of many MiB. Only advice: the
// bytes are the same either way.

#include <cstddef>
#include <string>

inline constexpr size_t kHugePageSize = 2 * 1024 * 1024;

// Advises huge pages for the whole huge pages in [data, data + size).
void adviseHugePages(void* data, size_t size);

// Makes room in bytes for capacity bytes and, for a large capacity, advises
// huge pages for that room before any of it is touched.
void reserveOnHugePages(std::string& bytes, size_t capacity);
