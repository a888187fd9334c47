/*
 * Runs the four line stages on small inputs and compares their whole output with the expected
 * text. The stages read one stream and write another, and runStage turns that into a string in and
 * a string out. trimLineEnds and appendUrlList also work in a buffer that the caller supplies, so
 * lambdas bind one for them. A last test feeds long random texts to these two and to their
 * reference versions, which must agree byte for byte.
 */
#include "convert/line_stages.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "convert/work_buffer.h"
#include "tests/convert/stage_harness.h"
#include "tests/reference/reference_conversion.h"

namespace {

using Case = StageCase;

std::string trim(const std::string& input) {
    char buffer[kTagBufferSize];
    return runStage(input, [&](rt::Stream* in, rt::Stream* out) { trimLineEnds(in, out, buffer); });
}

class TrimLineEnds : public ::testing::TestWithParam<Case> {};

TEST_P(TrimLineEnds, RemovesTrailingWhiteSpaceOfEveryLine) {
    EXPECT_EQ(trim(GetParam().input), GetParam().expected);
}

// Longer than one line read: it is split into pieces of 10237 and 9763 bytes.
const std::string k20000(20000, 'a');
// Exactly as long as one line read takes without its LF.
const std::string k10237(10237, 'b');

// A piece of 10237 bytes is trimmed and ended like a line of its own. When a line has just that
// length, its LF is read next as an empty line, hence two LFs. With 10235 letters and two spaces,
// the spaces fall at the end of the piece and go, although "d" follows them in the input.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimLineEnds,
    ::testing::Values(Case{"spaces_tab_crlf", "text  \t\r\n", "text\n"},
                      Case{"white_only", " \t\v\f \n", "\n"},
                      Case{"high_bytes_are_not_white", "a\xa0\nb\xff\n", "a\xa0\nb\xff\n"},
                      Case{"inner_white_stays", " a \t b \n", " a \t b\n"},
                      Case{"unterminated_last_line_is_not_handled", "one\ntwo", "one\n"},
                      Case{"long_line_in_pieces", k20000 + "\n",
                           std::string(10237, 'a') + "\n" + std::string(9763, 'a') + "\n"},
                      Case{"exact_piece_then_lone_lf", k10237 + "\n", k10237 + "\n\n"},
                      Case{"white_at_a_break_goes", std::string(10235, 'c') + "  " + "d\n",
                           std::string(10235, 'c') + "\nd\n"}),
    stageCaseName);

class DropLeadingBlankLines : public ::testing::TestWithParam<Case> {};

TEST_P(DropLeadingBlankLines, DropsLeadingBreaksAndTurnsCrIntoLf) {
    EXPECT_EQ(runStage(GetParam().input, dropLeadingBlankLines), GetParam().expected);
}

// Only breaks before the first other byte are dropped, and a space counts as such a byte, so "
// \nx" keeps its LF. After that each CR becomes an LF: "x\r\r" gives "x\n\n".
INSTANTIATE_TEST_SUITE_P(Cases, DropLeadingBlankLines,
                         ::testing::Values(Case{"leading_mix", "\n\n\r\ntext\n", "text\n"},
                                           Case{"only_breaks", "\n\r\r\n", ""},
                                           Case{"empty", "", ""},
                                           Case{"inner_cr", "a  \rb\n", "a  \nb\n"},
                                           Case{"no_leading_break", "x\r\r", "x\n\n"},
                                           Case{"leading_space_stays", " \nx", " \nx"}),
                         stageCaseName);

class LimitBlankLines : public ::testing::TestWithParam<Case> {};

TEST_P(LimitBlankLines, LetsNoMoreThanTwoLfsFollowEachOther) {
    EXPECT_EQ(runStage(GetParam().input, limitBlankLines), GetParam().expected);
}

// Any other byte restarts the count, even a space: "\n \n" holds two runs of one LF and stays
// whole.
INSTANTIATE_TEST_SUITE_P(Cases, LimitBlankLines,
                         ::testing::Values(Case{"five_lfs", "a\n\n\n\n\nb", "a\n\nb"},
                                           Case{"space_ends_a_run", "\n \n", "\n \n"},
                                           Case{"leading_run", "\n\n\nx", "\n\nx"},
                                           Case{"trailing_run", "x\n\n\n\n", "x\n\n"},
                                           Case{"empty", "", ""}),
                         stageCaseName);

// The count must carry over from one buffer to the next; otherwise each buffer could add two LFs
// of its own.
TEST(LimitBlankLinesLarge, ARunAcrossBuffersIsStillCut) {
    EXPECT_EQ(runStage("a" + std::string(3 * 1024 * 1024, '\n') + "b", limitBlankLines), "a\n\nb");
}

class AppendUrlList : public ::testing::TestWithParam<Case> {};

TEST_P(AppendUrlList, CopiesEveryWholeLine) {
    char buffer[kTagBufferSize];
    EXPECT_EQ(runStage(GetParam().input,
                       [&](rt::Stream* in, rt::Stream* out) { appendUrlList(in, out, buffer); }),
              GetParam().expected);
}

// The space that ends these inputs has no LF, so it is not a whole line and is left out. Line ends
// and white space within the records are copied as they are, unlike in trimLineEnds.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendUrlList,
    ::testing::Values(Case{"no_links", " ", ""},
                      Case{"two_records", "<a href=x>\n<a href=y>\n ", "<a href=x>\n<a href=y>\n"},
                      Case{"record_over_lines", "<a\r\nhref=x>\n ", "<a\r\nhref=x>\n"},
                      Case{"records_are_not_trimmed", "<a href=x  >\n ", "<a href=x  >\n"}),
    stageCaseName);

// Long texts of many lines, where the kept lines are found 16 at a time:
// every byte that a trim takes, or does not, before an LF at any place in a
// block, empty lines, and lines about as long as one line read takes, against
// the stages as they were.
TEST(LineStagesAtOnce, ManyLinesGiveWhatTheStagesGaveLineByLine) {
    // 0x08 and 0x0e lie just outside the range 0x09 to 0x0d of the white control bytes, so a range
    // check that is off by one shows. The empty string puts the LF right after the letters, or
    // after nothing when the length is 0.
    const std::string before[] = {" ",    "\t",   "\v",   "\f",   "\r", "\n",
                                  "\xa0", "\x80", "\x0e", "\x08", "x",  ""};
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        while (text.size() < 300000) {
            // One line in eight is 10230 to 10241 letters long, on both sides of the 10237 that
            // one read takes; the rest have 0 to 39.
            size_t length = random() % 8 == 0 ? 10230 + random() % 12 : random() % 40;
            text += std::string(length, static_cast<char>('a' + random() % 26));
            text += before[random() % std::size(before)];
            // About one line in sixteen gets no LF and runs into the next, and the text itself may
            // end without one.
            text += random() % 16 == 0 ? "" : "\n";
        }
        char buffer[kTagBufferSize];
        // Takes a stage or its reference version, so both get the same text and the same buffer.
        auto run = [&](auto stage) {
            return runStage(text, [&](rt::Stream* in, rt::Stream* out) { stage(in, out, buffer); });
        };
        ASSERT_EQ(run(trimLineEnds), run(reference::trimLineEnds)) << "round " << round;
        ASSERT_EQ(run(appendUrlList), run(reference::appendUrlList)) << "round " << round;
    }
}

}  // namespace
