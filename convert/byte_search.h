#pragma once
// A search for the first of a few bytes, 16 or 32 at a time: AVX2 where the
// processor has it (chosen at run time), SSE2 on any other x86-64, a byte
// loop elsewhere. For the stages whose runs end at more than one byte.

#include <cstddef>

// The first byte in [from, end) equal to a, b or c, or end.
const unsigned char* findAnyOf(const unsigned char* from, const unsigned char* end, unsigned char a,
                               unsigned char b, unsigned char c);
