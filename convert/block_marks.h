#pragma once
// The '<' and '>' bytes of a block of 64, as two 64-bit masks (bit i for the
// byte at block + i): 16 bytes at a time on any x86-64, 32 at a time where
// the processor has AVX2, chosen by the caller at run time. Inline, so that
// a scan built with AVX2 finds them without a call.

#include <cstdint>

#if defined(__SSE2__) && defined(__x86_64__)
#define TAGRINSE_TAGS_AT_ONCE 1
#include <immintrin.h>
#endif

struct BlockMarks {
    uint64_t opens;   // '<'
    uint64_t closes;  // '>'
};

#if defined(TAGRINSE_TAGS_AT_ONCE)

struct MarksBy16 {
    static BlockMarks at(const unsigned char* block) {
        const __m128i open = _mm_set1_epi8('<');
        const __m128i close = _mm_set1_epi8('>');
        BlockMarks marks{0, 0};
        for (int i = 0; i < 4; ++i) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
            marks.opens |=
                uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, open)))}
                << (16 * i);
            marks.closes |=
                uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, close)))}
                << (16 * i);
        }
        return marks;
    }
};

struct MarksBy32 {
    __attribute__((target("avx2"))) static uint64_t bits(__m256i low, __m256i high,
                                                         __m256i wanted) {
        uint32_t lowBits =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
        uint32_t highBits =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
        return uint64_t{lowBits} | uint64_t{highBits} << 32;
    }

    __attribute__((target("avx2"))) static BlockMarks at(const unsigned char* block) {
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
        return {bits(low, high, _mm256_set1_epi8('<')), bits(low, high, _mm256_set1_epi8('>'))};
    }

    // Whether this processor can use them.
    static bool available() {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    }
};

#endif
