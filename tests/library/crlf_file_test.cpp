#include "platform/library/crlf_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/library/iexception.h"
#include "tests/support/temp_dir.h"

namespace {

struct ImportCase {
    const char* name;
    friend void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }
    std::string file;
    std::string text;
};

class ImportCrLfFile : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportCrLfFile, LoadsAllButTheLastByteWithUniformLineEnds) {
    TempDirectory dir;
    writeFileBytes("in", GetParam().file);
    EXPECT_EQ(importCrLfFile("in"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCrLfFile,
    ::testing::Values(ImportCase{"output_text_file", "a\r\nb\x1a", "a\nb"},
                      ImportCase{"work_file_drops_its_final_lf", "a\r\n\r\n", "a\n\n"},
                      ImportCase{"two_bytes", "\r\n", "\n"},
                      ImportCase{"lone_cr_and_lone_lf", "a\rb\nc\r\r\nd.", "a\nb\nc\n\nd"},
                      ImportCase{"cr_before_the_dropped_byte", "x\r\n", "x\n"},
                      ImportCase{"a_text_of_twenty_bytes", "twenty bytes of\r\ntext\x1a",
                                 "twenty bytes of\ntext"},
                      ImportCase{"other_bytes_as_they_are", std::string("\0\x14\xff\t!", 5),
                                 std::string("\0\x14\xff\t", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

// A large file is imported in parts, cut after an LF: lines with every kind
// of line end, and a line with lone CRs longer than a part, give the text of
// a file read whole.
TEST(ImportCrLfFileParts, LargeFilesGiveTheWholeText) {
    TempDirectory dir;
    std::mt19937 random(7);
    const std::pair<const char*, const char*> ends[] = {
        {"\r\n", "\n"}, {"\r", "\n"}, {"\n", "\n"}, {"\r\r\n", "\n\n"}, {"", ""}};
    std::string file, text;
    while (file.size() < 13 * 1024 * 1024) {
        std::string word(1 + random() % 90, static_cast<char>('a' + random() % 26));
        const auto& [end, becomes] = ends[random() % 5];
        file += word + end;
        text += word + becomes;
    }
    std::string longLine;
    while (longLine.size() < 9 * 1024 * 1024) longLine += "seven.\r";
    std::string longText = longLine;
    for (char& c : longText) c = c == '\r' ? '\n' : c;
    file += "x\n" + longLine + "x\r\n";
    text += "x\n" + longText + "x\n";
    writeFileBytes("in", file + "\x1a");
    EXPECT_TRUE(importCrLfFile("in") == text);
}

// Whether text holds only bytes of the file's two forms ("abcdefg", the
// letter "y" and LF) and is as long as one of them or between the two.
bool madeOfEitherForm(const std::string& text, size_t pairsText, size_t loneText) {
    return text.size() >= pairsText && text.size() <= loneText &&
           text.find_first_not_of("abcdefgy\n") == std::string::npos;
}

// A file rewritten while it is imported, the line ends near its end turning
// from CR LF to CR and a letter and back: the text is some mix of the two
// forms, with no byte the file never had and no byte written past its place.
// (A byte read twice while it changes may show both of its values, so the
// mix is not always one of whole lines.)
TEST(ImportCrLfFileParts, FileChangingWhileImportedGivesAMixOfItsForms) {
    TempDirectory dir;
    std::string file, pairs, lone;
    while (file.size() < 9 * 1024 * 1024) file += "abcdefg\r\n";
    while (pairs.size() < 8 * 1024) {
        pairs += "abcdefg\r\n";
        lone += "abcdefg\ry";
    }
    writeFileBytes("in", file + "x");
    off_t changing = static_cast<off_t>(file.size() - pairs.size());
    int fd = ::open("in", O_WRONLY);
    ASSERT_GE(fd, 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (bool toLone = true; !done; toLone = !toLone) {
            const std::string& form = toLone ? lone : pairs;
            ASSERT_EQ(::pwrite(fd, form.data(), form.size(), changing),
                      static_cast<ssize_t>(form.size()));
        }
    });
    const size_t units = (file.size()) / 9;
    const size_t pairsText = units * 8;
    const size_t loneText = pairsText + pairs.size() / 9;
    for (int i = 0; i < 12; ++i) {
        std::string text = importCrLfFile("in");
        EXPECT_TRUE(madeOfEitherForm(text, pairsText, loneText)) << "import " << i;
    }
    done = true;
    writer.join();
    ::close(fd);
}

TEST(ImportCrLfFileErrors, FewerThanTwoBytesOrNoFileRaiseAccessError) {
    TempDirectory dir;
    writeFileBytes("one", "x");
    writeFileBytes("none", "");
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    for (const char* name : {"one", "none", "missing", "folder"}) {
        EXPECT_THROW(importCrLfFile(name), IAccessError) << name;
    }
}

struct ExportCase {
    const char* name;
    friend void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
    std::string text;
    std::string file;
    unsigned long count;
};

class ExportCrLfFile : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportCrLfFile, WritesCrLfLineEndsAndOneEofByte) {
    TempDirectory dir;
    writeFileBytes("out", "previous contents");
    EXPECT_EQ(exportCrLfFile("out", GetParam().text), GetParam().count);
    EXPECT_EQ(fileBytes("out"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportCrLfFile,
                         ::testing::Values(ExportCase{"two_lines", "a\nb", "a\r\nb\x1a", 4},
                                           ExportCase{"trailing_line_end", "a\n", "a\r\n\x1a", 3},
                                           ExportCase{"only_line_ends", "\n\n", "\r\n\r\n\x1a", 4},
                                           ExportCase{"glyph_bytes_as_they_are", "\x14\x15\x7f\xff",
                                                      "\x14\x15\x7f\xff\x1a", 4},
                                           ExportCase{"empty_text_leaves_the_file", "",
                                                      "previous contents", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExportCrLfFileEdges, EmptyTextCreatesNoFile) {
    TempDirectory dir;
    EXPECT_EQ(exportCrLfFile("new", ""), 0u);
    EXPECT_FALSE(fileExists("new"));
}

TEST(ExportCrLfFileEdges, UnopenableTargetAnswersZero) {
    TempDirectory dir;
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    EXPECT_EQ(exportCrLfFile("folder", "text"), 0u);
    EXPECT_EQ(exportCrLfFile("missing/dir/file", "text"), 0u);
}

TEST(ExportCrLfFileEdges, FullDeviceAnswersZero) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(exportCrLfFile("/dev/full", "text"), 0u);
}

TEST(ExportCrLfFileEdges, LargeTextRoundTrips) {
    TempDirectory dir;
    std::string text;
    for (int i = 0; i < 200000; ++i) text += (i % 7 ? "word " : "\n");
    unsigned long count = exportCrLfFile("big", text);
    std::string file = fileBytes("big");
    EXPECT_EQ(count, file.size() - 1);
    EXPECT_EQ(file.back(), '\x1a');
    EXPECT_EQ(importCrLfFile("big"), text);
}

}  // namespace
