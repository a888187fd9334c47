#include "convert/byte_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One byte at every place, past the inline blocks into the C library's search.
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
