#pragma once
// The search for one byte: inline, 16 at a time, for the short distances
// between markup; the C library's beyond them.

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first byte in [from, end) equal to byte, or end. The first 64 bytes
// are searched inline 16 at a time, which beats a call for the short
// distances between markup; beyond them the C library's memchr takes over.
inline const unsigned char* findByte(const unsigned char* from, const unsigned char* end,
                                     unsigned char byte) {
    const unsigned char* p = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
    for (int block = 0; block < 4 && end - p >= 16; ++block, p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
#endif
    const void* found = std::memchr(p, byte, static_cast<size_t>(end - p));
    return found ? static_cast<const unsigned char*>(found) : end;
}
