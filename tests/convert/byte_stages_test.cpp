#include "convert/byte_stages.h"

#include <gtest/gtest.h>

#include "tests/convert/stage_harness.h"

namespace {

using Case = StageCase;

class ReplaceNulBytes : public ::testing::TestWithParam<Case> {};

TEST_P(ReplaceNulBytes, WritesEveryNulAsASpace) {
    EXPECT_EQ(runStage(GetParam().input, replaceNulBytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceNulBytes,
    ::testing::Values(Case{"empty", "", ""}, Case{"only_nuls", bytes("\0\0\0", 3), "   "},
                      Case{"mixed", bytes("a\0b\0\0c", 6), "a b  c"},
                      Case{"high_and_control_bytes_pass", "\xff\x1a\r\n\x80", "\xff\x1a\r\n\x80"}),
    stageCaseName);

TEST(ReplaceNulBytesLarge, KeepsTheLengthAcrossBuffers) {
    std::string input(3 * 1024 * 1024 + 5, 'x');
    for (size_t i = 0; i < input.size(); i += 4099) input[i] = '\0';
    std::string expected = input;
    for (char& c : expected) c = c == '\0' ? ' ' : c;
    EXPECT_EQ(runStage(input, replaceNulBytes), expected);
}

class JoinLines : public ::testing::TestWithParam<Case> {};

TEST_P(JoinLines, WritesEachRunOfCrLfAndSpaceAsOneSpace) {
    EXPECT_EQ(runStage(GetParam().input, joinLines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinLines,
                         ::testing::Values(Case{"empty", "", ""},
                                           Case{"mixed_run", "one\r\n\r\n   two", "one two"},
                                           Case{"tab_breaks_a_run", "one\t\r\ntwo", "one\t two"},
                                           Case{"space_tab_space", "a \t b", "a \t b"},
                                           Case{"single_cr", "a\rb", "a b"},
                                           Case{"runs_at_both_ends", "\n\n x \r", " x "},
                                           Case{"only_a_run", "\r\n \n", " "},
                                           Case{"high_bytes_end_a_run", "\n\xff\n", " \xff "}),
                         stageCaseName);

TEST(JoinLinesLarge, ARunThatSpansBuffersIsStillOneSpace) {
    std::string input = "a" + std::string(5 * 1024 * 1024, '\n') + "b";
    EXPECT_EQ(runStage(input, joinLines), "a b");
}

}  // namespace
