#include "convert/block_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#if defined(TAGRINSE_TAGS_AT_ONCE)

namespace {

BlockMarks marksBytewise(const unsigned char* block) {
    BlockMarks marks{0, 0};
    for (int i = 0; i < 64; ++i) {
        if (block[i] == '<') marks.opens |= uint64_t{1} << i;
        if (block[i] == '>') marks.closes |= uint64_t{1} << i;
    }
    return marks;
}

// Blocks of random '<', '>', their neighbours and high bytes, at every start
// offset: both ways of finding the marks answer the bytes' own, bit for
// bit (the AVX2 way where this processor has it).
TEST(BlockMarks, BothWaysAnswerTheBytesOwnMarks) {
    const unsigned char alphabet[] = {'<', '>', ';', '=', '?', 'a', 0x00, 0xBC, 0xBE, 0xFF};
    std::mt19937 random(64);
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
    std::vector<unsigned char> bytes(64 + 32);
    for (int round = 0; round < 2000; ++round) {
        for (unsigned char& byte : bytes) byte = alphabet[pick(random)];
        for (size_t offset = 0; offset < 32; ++offset) {
            const unsigned char* block = bytes.data() + offset;
            BlockMarks expected = marksBytewise(block);
            BlockMarks by16 = MarksBy16::at(block);
            EXPECT_EQ(by16.opens, expected.opens);
            EXPECT_EQ(by16.closes, expected.closes);
            if (!MarksBy32::available()) continue;
            BlockMarks by32 = MarksBy32::at(block);
            EXPECT_EQ(by32.opens, expected.opens);
            EXPECT_EQ(by32.closes, expected.closes);
        }
    }
}

}  // namespace

#endif
