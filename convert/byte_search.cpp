/*
 * Finds the first byte in a range that equals one of three values, and answers end when there is
 * none. On x86-64 the widest search the processor supports is picked once; it scans whole blocks
 * and hands the remainder to the next narrower one, down to single bytes. With 70 bytes and no
 * hit, the AVX2 loop takes 64 and the last 6 go bytewise.
 */
#include "convert/byte_search.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

const unsigned char* findAnyOfBytewise(const unsigned char* p, const unsigned char* end,
                                       unsigned char a, unsigned char b, unsigned char c) {
    while (p != end && *p != a && *p != b && *p != c) ++p;
    return p;
}

#if defined(__x86_64__)

const unsigned char* findAnyOfSse2(const unsigned char* p, const unsigned char* end,
                                   unsigned char a, unsigned char b, unsigned char c) {
    const __m128i va = _mm_set1_epi8(static_cast<char>(a));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    const __m128i vc = _mm_set1_epi8(static_cast<char>(c));
    // Only a full 16 bytes are loaded, so no read passes end; p needs no alignment.
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, va), _mm_cmpeq_epi8(bytes, vb)),
                         _mm_cmpeq_epi8(bytes, vc));
        // Bit i of the mask stands for p[i], so the lowest set bit is the earliest hit: mask
        // 0x0120 gives p + 5. Zero must not reach __builtin_ctz, whose result is then undefined.
        if (int mask = _mm_movemask_epi8(hit)) return p + __builtin_ctz(mask);
    }
    return findAnyOfBytewise(p, end, a, b, c);
}

__attribute__((target("avx2"))) const unsigned char* findAnyOfAvx2(const unsigned char* p,
                                                                   const unsigned char* end,
                                                                   unsigned char a, unsigned char b,
                                                                   unsigned char c) {
    const __m256i va = _mm256_set1_epi8(static_cast<char>(a));
    const __m256i vb = _mm256_set1_epi8(static_cast<char>(b));
    const __m256i vc = _mm256_set1_epi8(static_cast<char>(c));
    for (; end - p >= 32; p += 32) {
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i hit = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, va), _mm256_cmpeq_epi8(bytes, vb)),
            _mm256_cmpeq_epi8(bytes, vc));
        if (unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hit))) {
            return p + __builtin_ctz(mask);
        }
    }
    return findAnyOfSse2(p, end, a, b, c);
}

using Search = const unsigned char* (*)(const unsigned char*, const unsigned char*, unsigned char,
                                        unsigned char, unsigned char);

Search chooseSearch() {
    __builtin_cpu_init();
    // SSE2 needs no test, as every x86-64 processor has it.
    return __builtin_cpu_supports("avx2") ? findAnyOfAvx2 : findAnyOfSse2;
}

#endif

}  // namespace

const unsigned char* findAnyOf(const unsigned char* from, const unsigned char* end, unsigned char a,
                               unsigned char b, unsigned char c) {
#if defined(__x86_64__)
    // Set on the first call, and only once even when several threads arrive together.
    static const Search search = chooseSearch();
    return search(from, end, a, b, c);
#else
    return findAnyOfBytewise(from, end, a, b, c);
#endif
}
