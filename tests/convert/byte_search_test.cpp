#include "convert/byte_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every length up to past two AVX2 blocks, every start offset within a
// block, every place of the wanted byte and each of the three bytes: the
// search answers the first match, or the end when there is none.
TEST(ByteSearch, FindsTheFirstOfThreeBytesAtEveryPlace) {
    const unsigned char wanted[] = {'\r', '\n', ' '};
    std::vector<unsigned char> bytes(200, 'a');
    for (size_t offset = 0; offset < 32; ++offset) {
        for (size_t length = 0; length <= 80; ++length) {
            const unsigned char* from = bytes.data() + offset;
            const unsigned char* end = from + length;
            EXPECT_EQ(findAnyOf(from, end, '\r', '\n', ' '), end) << offset << " " << length;
            for (size_t at = 0; at < length; ++at) {
                unsigned char byte = wanted[(offset + length + at) % 3];
                bytes[offset + at] = byte;
                bytes[offset + length - 1] = '\n';  // a later match must not win
                EXPECT_EQ(findAnyOf(from, end, '\r', '\n', ' '), from + at)
                    << offset << " " << length << " " << at;
                bytes[offset + at] = 'a';
                bytes[offset + length - 1] = 'a';
            }
        }
    }
    // Bytes beyond the end are never taken, however near.
    bytes[50] = ' ';
    EXPECT_EQ(findAnyOf(bytes.data(), bytes.data() + 50, '\r', '\n', ' '), bytes.data() + 50);
}

// The same for one byte, past the inline blocks into the C library's search.
TEST(ByteSearch, FindsOneByteAtEveryPlace) {
    std::vector<unsigned char> bytes(300, 'a');
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t length = 0; length <= 150; ++length) {
            const unsigned char* from = bytes.data() + offset;
            const unsigned char* end = from + length;
            bytes[offset + length] = '>';  // just past the end: never found
            EXPECT_EQ(findByte(from, end, '>'), end) << offset << " " << length;
            for (size_t at = 0; at < length; ++at) {
                bytes[offset + at] = '>';
                EXPECT_EQ(findByte(from, end, '>'), from + at)
                    << offset << " " << length << " " << at;
                bytes[offset + at] = 'a';
            }
            bytes[offset + length] = 'a';
        }
    }
}

}  // namespace
