/*
 * Tests the two stages that rewrite a source byte by byte or run by run: replaceNulBytes and
 * joinLines. The table tests pass a short input through runStage and compare the whole output, and
 * the large ones use inputs of several megabytes so that buffer borders fall inside them. The
 * MappedSource tests go through a real file on disk, because replaceNulBytes may map such a source
 * instead of copying it and then returns the mapping to its caller.
 */
#include "convert/byte_stages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/library/mapped_file.h"
#include "platform/runtime/stream.h"
#include "tests/convert/stage_harness.h"
#include "tests/support/temp_dir.h"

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
    // 4099 is three more than 4096, so each NUL falls three bytes further into its 4096-byte block
    // than the one before.
    for (size_t i = 0; i < input.size(); i += 4099) input[i] = '\0';
    std::string expected = input;
    for (char& c : expected) c = c == '\0' ? ' ' : c;
    EXPECT_EQ(runStage(input, replaceNulBytes), expected);
}

// A large disk source is mapped: the memory file holds its pages, with the
// NULs of every piece replaced.
class MappedSource : public ::testing::Test {
  protected:
    // Runs the stage from the disk file "source" into a fresh memory file.
    std::string runFromDisk(std::shared_ptr<const MappedFile>& mapped,
                            void (*meanwhile)() = nullptr) {
        rt::Stream* input = rt::fopen("source", "rb");
        std::string name = freshMemoryName("mapped");
        rt::Stream* output = rt::fopen(name.c_str(), "wb type=memory");
        // The mapping goes out to the caller, who can still ask it cut() after both streams are
        // closed. It is null when the source was read instead.
        mapped = replaceNulBytes(input, output);
        rt::fclose(input);
        rt::fclose(output);
        // Runs after the stage has finished but before the memory file is read, the moment at
        // which a change to the source can still show in the output.
        if (meanwhile) meanwhile();
        return memoryFileBytes(name);
    }

    TempDirectory dir;
};

TEST_F(MappedSource, HoldsTheFileWithItsNulsReplaced) {
    std::string input(3 * 1024 * 1024 + 5, 'x');
    for (size_t i = 0; i < input.size(); i += 4099) input[i] = '\0';
    // The length is five bytes past a whole number of megabytes, so this puts a NUL at the very
    // end of the short last piece.
    input.back() = '\0';
    writeFileBytes("source", input);
    std::shared_ptr<const MappedFile> mapped;
    std::string output = runFromDisk(mapped);
    ASSERT_TRUE(mapped);
    std::string expected = input;
    for (char& c : expected) c = c == '\0' ? ' ' : c;
    EXPECT_EQ(output, expected);
    EXPECT_EQ(fileBytes("source"), input) << "the replaced NULs reached the file";
    EXPECT_FALSE(mapped->cut());
}

TEST_F(MappedSource, ASmallSourceIsRead) {
    writeFileBytes("source", std::string("a\0b", 3));
    std::shared_ptr<const MappedFile> mapped;
    EXPECT_EQ(runFromDisk(mapped), "a b");
    EXPECT_FALSE(mapped);
}

// The source shrinks after the stage: the memory file's lost bytes read as
// zeros, and the mapping tells the driver the source was not read whole.
TEST_F(MappedSource, ASourceThatShrinksAfterwardsIsCut) {
    writeFileBytes("source", std::string(1024 * 1024, 'y'));
    std::shared_ptr<const MappedFile> mapped;
    // The file keeps its first 4096 bytes; the memory file must still give those as 'y'.
    std::string output = runFromDisk(mapped, [] { ASSERT_EQ(::truncate("source", 4096), 0); });
    ASSERT_TRUE(mapped);
    EXPECT_TRUE(mapped->cut());
    EXPECT_EQ(output.substr(0, 4096), std::string(4096, 'y'));
    EXPECT_EQ(output.find_first_not_of('\0', 4096), std::string::npos);
}

class JoinLines : public ::testing::TestWithParam<Case> {};

TEST_P(JoinLines, WritesEachRunOfCrLfAndSpaceAsOneSpace) {
    EXPECT_EQ(runStage(GetParam().input, joinLines), GetParam().expected);
}

// In "runs_across_sixteen_byte_blocks" the first two spaces are bytes 15 and 16, one on each side
// of a block border, and must still come out as one. A tab is no part of a run, so in
// "one\t\r\ntwo" it stays and only the CR LF after it becomes a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinLines,
    ::testing::Values(
        Case{"empty", "", ""}, Case{"mixed_run", "one\r\n\r\n   two", "one two"},
        Case{"tab_breaks_a_run", "one\t\r\ntwo", "one\t two"},
        Case{"space_tab_space", "a \t b", "a \t b"}, Case{"single_cr", "a\rb", "a b"},
        Case{"runs_at_both_ends", "\n\n x \r", " x "}, Case{"only_a_run", "\r\n \n", " "},
        Case{"high_bytes_end_a_run", "\n\xff\n", " \xff "},
        Case{"lone_spaces_stay_in_long_text", "the quick brown fox jumps over the lazy dog",
             "the quick brown fox jumps over the lazy dog"},
        Case{"runs_across_sixteen_byte_blocks", "fifteen bytes..  x\r\nsixteen bytes.\n\r y  ",
             "fifteen bytes.. x sixteen bytes. y "},
        Case{"space_before_the_last_byte_run", "a b c d e f g h i j k \n",
             "a b c d e f g h i j k "}),
    stageCaseName);

TEST(JoinLinesLarge, ARunThatSpansBuffersIsStillOneSpace) {
    // The stage has to remember across buffers that it is inside a run; starting afresh with each
    // buffer would write one space for each of them.
    std::string input = "a" + std::string(5 * 1024 * 1024, '\n') + "b";
    EXPECT_EQ(runStage(input, joinLines), "a b");
}

}  // namespace
