/*
 * Exercises the stream layer over its two kinds of file: named files in a store shared by the
 * whole process, and files on disk. Most cases write through one stream, close it, and compare
 * what a second stream, the store or the disk then shows. Some let a reader thread follow a writer
 * that is still at work, and there the writer must be closed before the thread is joined. The rest
 * cover refused modes, pushed back bytes, line reads, line end translation, ready chunks and
 * access checks.
 */
#include "platform/runtime/stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/library/huge_pages.h"
#include "platform/library/mapped_file.h"
#include "platform/runtime/file_system.h"
#include "platform/runtime/memory_file.h"
#include "platform/runtime/ready_chunks.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test uses its own names, so the process-wide store never leaks state
// from one test into another.
std::string uniqueName(const char* stem) {
    // Counts across all tests in the process, so a stem used twice still gives two names, such as
    // "busy#1" and "busy#2".
    static int counter = 0;
    return std::string(stem) + "#" + std::to_string(++counter);
}

std::string memoryBytes(const std::string& name) {
    std::string bytes;
    // The marker tells a name that does not exist from a file that is empty.
    return rt::memoryFileContents(name.c_str(), bytes) ? bytes : "<missing>";
}

// size bytes of a pattern that repeats only after modulus bytes.
std::string patternBytes(size_t size, size_t multiplier, size_t modulus) {
    std::string bytes(size, '\0');
    // With 7 and 251 the bytes run 0, 7, 14 up to 245 and then go on with 1. The moduli used are
    // odd, so the pattern never lines up with blocks sized by a power of two, and a lost, doubled
    // or swapped block shows.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * multiplier % modulus);
    return bytes;
}

void writeMemory(const std::string& name, const std::string& bytes, const char* mode = "wb") {
    rt::Stream* out = rt::fopen(name.c_str(), (std::string(mode) + " type=memory").c_str());
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_NE(out, nullptr);
    rt::write(bytes.data(), bytes.size(), out);
    ASSERT_EQ(rt::fclose(out), 0);
}

std::string readAllBytes(rt::Stream* in) {
    std::string bytes;
    // The end is judged by feof after each read and not by the byte's value, so a byte of 0xFF
    // does not cut the result short.
    for (int c = rt::fgetc(in); !rt::feof(in); c = rt::fgetc(in))
        bytes.push_back(static_cast<char>(c));
    return bytes;
}

// --- The memory store ------------------------------------------------------

TEST(MemoryFile, ContentsOutliveTheStreamAndAreSharedByName) {
    std::string name = uniqueName("shared");
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    writeMemory(name, std::string("a\0b\r\n\x1a\xff", 7));
    for (const char* mode : {"r type=memory", "rb type=memory"}) {
        rt::Stream* in = rt::fopen(name.c_str(), mode);
        ASSERT_NE(in, nullptr) << mode;
        EXPECT_EQ(readAllBytes(in), std::string("a\0b\r\n\x1a\xff", 7)) << mode;
        rt::fclose(in);
    }
}

TEST(MemoryFile, TextModeWriteTranslatesNothing) {
    std::string name = uniqueName("text");
    writeMemory(name, "one\ntwo\r\n\x1a", "w");
    // Text mode changes line feeds only on disk; a memory file stores them as they are.
    EXPECT_EQ(memoryBytes(name), "one\ntwo\r\n\x1a");
}

TEST(MemoryFile, OpenForReadOfMissingNameFailsAndCreatesNothing) {
    std::string name = uniqueName("missing");
    for (const char* mode : {"r type=memory", "rb type=memory"}) {
        errno = 0;
        EXPECT_EQ(rt::fopen(name.c_str(), mode), nullptr) << mode;
        EXPECT_EQ(errno, ENOENT);
        EXPECT_EQ(memoryBytes(name), "<missing>");
    }
}

TEST(MemoryFile, OpenForWriteCreatesOrEmpties) {
    std::string name = uniqueName("empties");
    for (const char* mode : {"w type=memory", "wb type=memory"}) {
        writeMemory(name, "old contents");
        rt::Stream* out = rt::fopen(name.c_str(), mode);
        ASSERT_NE(out, nullptr);
        // The open itself empties the file, before anything is written or closed.
        EXPECT_EQ(memoryBytes(name), "") << mode;
        rt::fclose(out);
    }
    std::string fresh = uniqueName("fresh");
    rt::Stream* out = rt::fopen(fresh.c_str(), "w type=memory");
    ASSERT_NE(out, nullptr);
    rt::fclose(out);
    EXPECT_EQ(memoryBytes(fresh), "");
}

TEST(MemoryFile, OpenForWriteFailsWhileAnyStreamHoldsTheFile) {
    std::string name = uniqueName("busy");
    writeMemory(name, "kept");
    // A reader and a writer must each block a new writer, and the close of either must free the
    // name.
    for (const char* holder : {"r type=memory", "w type=memory"}) {
        if (std::string(holder)[0] == 'w') writeMemory(name, "kept");
        rt::Stream* held = rt::fopen(name.c_str(), holder);
        ASSERT_NE(held, nullptr);
        errno = 0;
        EXPECT_EQ(rt::fopen(name.c_str(), "wb type=memory"), nullptr) << holder;
        EXPECT_EQ(errno, EBUSY);
        rt::fclose(held);
        rt::Stream* again = rt::fopen(name.c_str(), "wb type=memory");
        EXPECT_NE(again, nullptr) << "released by the close after " << holder;
        if (again) rt::fclose(again);
    }
}

TEST(MemoryFile, TwoReadersMayShareAFile) {
    std::string name = uniqueName("readers");
    writeMemory(name, "xy");
    rt::Stream* first = rt::fopen(name.c_str(), "rb type=memory");
    rt::Stream* second = rt::fopen(name.c_str(), "rb type=memory");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(rt::fgetc(first), 'x');
    // Each reader keeps its own position: the byte taken through first is still there for second.
    EXPECT_EQ(readAllBytes(second), "xy");
    EXPECT_EQ(readAllBytes(first), "y");
    rt::fclose(first);
    rt::fclose(second);
}

TEST(MemoryFile, RemoveWhileOpenKeepsTheStreamsBytesAndLeavesNoEntry) {
    std::string name = uniqueName("removed");
    writeMemory(name, "still here");
    rt::Stream* in = rt::fopen(name.c_str(), "rb type=memory");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(rt::removeMemoryFile(name.c_str()), 0);
    // The removal takes the name away at once, while the bytes stay for the stream that is already
    // open.
    EXPECT_EQ(rt::fopen(name.c_str(), "rb type=memory"), nullptr);
    EXPECT_EQ(readAllBytes(in), "still here");
    rt::fclose(in);
    EXPECT_EQ(memoryBytes(name), "<missing>");
    EXPECT_EQ(rt::removeMemoryFile(name.c_str()), -1);
}

TEST(MemoryFile, LargeFilesSurviveChunkBoundaries) {
    std::string name = uniqueName("large");
    // The odd 17 bytes make the file end in the middle of a block.
    std::string bytes = patternBytes(5 * 1024 * 1024 + 17, 7, 251);
    rt::Stream* out = rt::fopen(name.c_str(), "wb type=memory");
    ASSERT_NE(out, nullptr);
    // The cast keeps bytes from 0x80 up from turning into negative values.
    for (size_t i = 0; i < bytes.size(); ++i) rt::fputc(static_cast<unsigned char>(bytes[i]), out);
    rt::fclose(out);
    rt::Stream* in = rt::fopen(name.c_str(), "rb type=memory");
    EXPECT_EQ(readAllBytes(in), bytes);
    rt::fclose(in);
}

// A reader on another thread that follows the writer sees every byte, in
// order, as the writer publishes them, and meets the end only at the close.
TEST(MemoryFile, AFollowingReaderOnAnotherThreadSeesEveryByteUntilTheWriterCloses) {
    std::string name = uniqueName("followed");
    std::string bytes = patternBytes(3 * 1024 * 1024 + 5, 13, 253);
    rt::Stream* out = rt::fopen(name.c_str(), "wb type=memory");
    ASSERT_NE(out, nullptr);
    // A reader may join while the writer has the file open; the reverse order, a writer after a
    // reader, is refused.
    rt::Stream* in = rt::fopen(name.c_str(), "rb type=memory");
    ASSERT_NE(in, nullptr);
    // From here on the end of the published bytes is a place to wait and not the end of the file.
    rt::followWriter(in);
    std::string read;
    std::thread reader([&] { read = readAllBytes(in); });
    for (size_t i = 0; i < bytes.size(); ++i) {
        rt::fputc(static_cast<unsigned char>(bytes[i]), out);
        // Lets the reader catch up while little is written, so that it has to wait for more.
        if (i == 100) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The reader can now have taken everything that is published; it must still wait, as the
    // writer has not closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The close is what ends the reader's loop, so it has to come before the join.
    rt::fclose(out);
    reader.join();
    rt::fclose(in);
    EXPECT_EQ(read.size(), bytes.size());
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of bytes.
    EXPECT_TRUE(read == bytes);
}

// Without following, a reader meets the end where the published bytes end,
// writer or not; the writer publishes at least every 64 KiB.
TEST(MemoryFile, AReaderThatDoesNotFollowEndsAtThePublishedBytes) {
    std::string name = uniqueName("unfollowed");
    rt::Stream* out = rt::fopen(name.c_str(), "wb type=memory");
    ASSERT_NE(out, nullptr);
    std::string written(200 * 1024, 'x');
    rt::write(written.data(), written.size(), out);
    rt::Stream* in = rt::fopen(name.c_str(), "rb type=memory");
    ASSERT_NE(in, nullptr);
    std::string seen = readAllBytes(in);
    EXPECT_TRUE(rt::feof(in));
    // At most 64 KiB may still be unpublished, so of the 200 KiB written the reader must see at
    // least 136 KiB.
    EXPECT_GE(seen.size(), written.size() - 64 * 1024);
    EXPECT_LE(seen.size(), written.size());
    rt::fclose(in);
    rt::fclose(out);
    EXPECT_EQ(memoryBytes(name), written);
}

// Runs copied from one memory file into another arrive whole and in order,
// short and long alike, mixed with bytes written directly; the copy keeps
// them when the first file is rewritten or removed.
TEST(MemoryFile, CopiedRunsOutliveTheFileTheyCameFrom) {
    std::string source = uniqueName("shared-source");
    std::string copy = uniqueName("shared-copy");
    std::string bytes = patternBytes(3 * 1024 * 1024, 11, 249);
    writeMemory(source, bytes);
    rt::Stream* in = rt::fopen(source.c_str(), "rb type=memory");
    rt::Stream* out = rt::fopen(copy.c_str(), "wb type=memory");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    std::string expected;
    size_t step = 1;
    for (auto window = rt::readable(in); !window.empty(); window = rt::readable(in)) {
        size_t take = std::min(window.size(), step);
        // The run is handed over together with the stream it came from, and the data must lie in
        // the window that stream currently offers; the input is consumed only afterwards.
        rt::copyFrom(window.data(), take, in, out);
        rt::fputc('|', out);
        expected.append(reinterpret_cast<const char*>(window.data()), take);
        expected.push_back('|');
        rt::consume(in, take);
        step = step * 3 + 1;  // 1, 4, 13, ... past one chunk
    }
    rt::fclose(in);
    rt::fclose(out);
    EXPECT_TRUE(memoryBytes(copy) == expected);
    // Opening the source for writing works only because its reader was closed above.
    writeMemory(source, "rewritten");
    EXPECT_TRUE(memoryBytes(copy) == expected);
    EXPECT_EQ(rt::removeMemoryFile(source.c_str()), 0);
    EXPECT_TRUE(memoryBytes(copy) == expected);
}

// Many short runs shared from one file, with bytes written between them,
// are published in batches: a flush publishes every one written so far, and
// a reader following on another thread, which takes the segments a batch at
// a time, sees them all in order.
TEST(MemoryFile, SharedRunsAreSeenInOrderAfterAFlushAndByAFollower) {
    std::string source = uniqueName("runs-source");
    std::string copy = uniqueName("runs-copy");
    std::string bytes = patternBytes(2 * 1024 * 1024, 7, 251);
    writeMemory(source, bytes);
    rt::Stream* in = rt::fopen(source.c_str(), "rb type=memory");
    rt::Stream* out = rt::fopen(copy.c_str(), "wb type=memory");
    // Opened before the first byte is written, so the follower starts on an empty file.
    rt::Stream* follower = rt::fopen(copy.c_str(), "rb type=memory");
    ASSERT_TRUE(in && out && follower);
    rt::followWriter(follower);
    std::string followed;
    std::thread reader([&] { followed = readAllBytes(follower); });
    std::string expected;
    size_t runs = 0;
    for (auto window = rt::readable(in); !window.empty(); window = rt::readable(in)) {
        // Runs of 256 to 319 bytes, so that neighbouring runs differ in length and their ends fall
        // at shifting places.
        size_t take = std::min<size_t>(window.size(), 256 + runs % 64);
        rt::copyFrom(window.data(), take, in, out);
        rt::fputc('|', out);
        expected.append(reinterpret_cast<const char*>(window.data()), take);
        expected.push_back('|');
        rt::consume(in, take);
        if (++runs == 100) {
            // Without the flush, runs still waiting in a batch would be absent from the store's
            // view checked next.
            rt::fflush(out);
            EXPECT_TRUE(memoryBytes(copy) == expected) << "not every run was published";
        }
    }
    rt::fclose(in);
    // The follower waits until this close, so joining before it would never return.
    rt::fclose(out);
    reader.join();
    rt::fclose(follower);
    EXPECT_TRUE(followed == expected);
    EXPECT_TRUE(memoryBytes(copy) == expected);
}

// A memory file holding a disk file's mapped pages lets the disk file go
// when told, its bytes kept.
TEST(MemoryFile, ReleasingMappedFilesKeepsTheirBytes) {
    TempDirectory dir;
    std::string bytes(300 * 1024, 'm');
    writeFileBytes("source", bytes);
    int fd = ::open("source", O_RDONLY);
    ASSERT_GE(fd, 0);
    std::shared_ptr<const MappedFile> mapped = MappedFile::map(fd);
    ::close(fd);
    ASSERT_TRUE(mapped);
    std::string name = uniqueName("mapped");
    rt::Stream* out = rt::fopen(name.c_str(), "wb type=memory");
    ASSERT_NE(out, nullptr);
    // Offset 1000 checks that a mapping can be taken from its middle: 306200 of the 307200 bytes
    // go in.
    EXPECT_EQ(rt::appendMappedBytes(out, mapped, 1000, bytes.size() - 1000), bytes.size() - 1000);
    rt::fclose(out);
    mapped.reset();  // the memory file holds the mapping now
    rt::releaseMappedFiles();
    // Touching mapped pages beyond the end of a shortened file raises SIGBUS, so the read that
    // follows works only if the bytes no longer depend on the disk file.
    ASSERT_EQ(::truncate("source", 0), 0);
    EXPECT_TRUE(memoryBytes(name) == bytes.substr(1000));
}

// Chunks made ready ahead come soon after the first ask, each a whole huge
// page of its own, aligned to its size, that can be written and freed.
TEST(ReadyChunks, AreWholeAlignedHugePagesOfTheirOwn) {
    std::vector<unsigned char*> chunks;
    for (int tries = 0; tries < 1000 && chunks.size() < 6; ++tries) {
        // A null answer means that no chunk is ready yet; the loop then pauses for a millisecond
        // and asks again, up to 1000 times in all.
        if (unsigned char* chunk = rt::takeReadyChunk()) {
            chunks.push_back(chunk);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(chunks.size(), 6u) << "no chunk was made ready within a second";
    for (unsigned char* chunk : chunks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(chunk) % kHugePageSize, 0u);
        // Writes to every byte, so a chunk that is too short or not writable would show here.
        std::memset(chunk, static_cast<int>(chunks.size()), kHugePageSize);
    }
    // Once sorted, only neighbours need comparing: starts at least one huge page apart mean that
    // no two chunks overlap.
    std::sort(chunks.begin(), chunks.end());
    for (size_t i = 1; i < chunks.size(); ++i)
        EXPECT_GE(chunks[i] - chunks[i - 1], ptrdiff_t{kHugePageSize});
    for (unsigned char* chunk : chunks) std::free(chunk);
}

TEST(Stream, ModesOutsideTheSetAreRefused) {
    std::string name = uniqueName("modes");
    // Covers an empty mode, unknown letters, updating modes, a doubled letter, an unknown type,
    // and appending, which memory files do not offer.
    for (const char* mode : {"", "x", "r+", "rw", "a type=memory", "rb type=disk", "rbb"}) {
        errno = 0;
        EXPECT_EQ(rt::fopen(name.c_str(), mode), nullptr) << '"' << mode << '"';
        EXPECT_EQ(errno, EINVAL) << mode;
    }
}

// --- Byte and line reads ---------------------------------------------------

TEST(Stream, EndIndicatorIsSetByTheReadThatMeetsTheEnd) {
    std::string name = uniqueName("end");
    writeMemory(name, "\xff");
    rt::Stream* in = rt::fopen(name.c_str(), "rb type=memory");
    // The byte 0xFF must come back as 255 and stay distinct from kEof.
    EXPECT_EQ(rt::fgetc(in), 0xFF);
    // Reading the last byte does not set the end; only the next read, which finds nothing, does.
    EXPECT_FALSE(rt::feof(in));
    EXPECT_EQ(rt::fgetc(in), rt::kEof);
    EXPECT_TRUE(rt::feof(in));
    EXPECT_EQ(rt::fgetc(in), rt::kEof);
    rt::fclose(in);
}

TEST(Stream, UngetcHoldsTwoBytesAndClearsTheEnd) {
    std::string name = uniqueName("unget");
    writeMemory(name, "ab");
    rt::Stream* in = rt::fopen(name.c_str(), "rb type=memory");
    EXPECT_EQ(rt::fgetc(in), 'a');
    EXPECT_EQ(rt::fgetc(in), 'b');
    EXPECT_EQ(rt::fgetc(in), rt::kEof);
    ASSERT_TRUE(rt::feof(in));
    EXPECT_EQ(rt::ungetc('y', in), 'y');
    // A pushed back byte makes the stream readable again, so the end indicator has to go.
    EXPECT_FALSE(rt::feof(in));
    EXPECT_EQ(rt::ungetc('x', in), 'x');
    // Two bytes are the limit; the refused third one must leave the two before it in place.
    EXPECT_EQ(rt::ungetc('w', in), rt::kEof) << "a third pending byte";
    EXPECT_EQ(rt::ungetc(rt::kEof, in), rt::kEof);
    // The byte pushed back last is read first.
    EXPECT_EQ(readAllBytes(in), "xy");
    rt::fclose(in);
}

TEST(Stream, UngetcInTheMiddleResumesTheInterruptedBytes) {
    std::string name = uniqueName("resume");
    writeMemory(name, "abc");
    rt::Stream* in = rt::fopen(name.c_str(), "rb type=memory");
    EXPECT_EQ(rt::fgetc(in), 'a');
    rt::ungetc('Z', in);
    // Z comes before the rest of the file, and once it is read both places are free again for Y
    // and X.
    EXPECT_EQ(rt::fgetc(in), 'Z');
    rt::ungetc('Y', in);
    rt::ungetc('X', in);
    // After the pushed back bytes, reading goes on at b, exactly where it was interrupted.
    EXPECT_EQ(readAllBytes(in), "XYbc");
    rt::fclose(in);
}

struct LineCase {
    const char* name;
    // The test framework finds this by its argument type and prints the case's name in place of
    // the raw bytes of the struct.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
    std::string input;
    // Counts the terminating zero, as with the standard fgets, so a size of 4 yields at most 3
    // characters.
    int size;
    std::vector<std::string> lines;  // what each fgets answers, until it answers nothing
    bool lastSetsEnd;                // the read of the last line met the end
};

class FgetsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FgetsTest, ReadsLinesUpToAndIncludingLf) {
    const LineCase& c = GetParam();
    std::string name = uniqueName("lines");
    writeMemory(name, c.input);
    rt::Stream* in = rt::fopen(name.c_str(), "r type=memory");
    std::vector<char> buffer(static_cast<size_t>(c.size) + 8, '#');
    for (size_t i = 0; i < c.lines.size(); ++i) {
        ASSERT_EQ(rt::fgets(buffer.data(), c.size, in), buffer.data()) << "line " << i;
        EXPECT_EQ(std::string(buffer.data()), c.lines[i]) << "line " << i;
        bool last = i + 1 == c.lines.size();
        // A line that stops at its line feed or at the size limit leaves the end unset. "cd"
        // without a line feed must look further, meets the end and sets it.
        EXPECT_EQ(rt::feof(in) != 0, last && c.lastSetsEnd) << "line " << i;
    }
    // Once the lines are used up the answer is null, and by then the end is set in every case.
    EXPECT_EQ(rt::fgets(buffer.data(), c.size, in), nullptr);
    EXPECT_TRUE(rt::feof(in));
    rt::fclose(in);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FgetsTest,
    ::testing::Values(LineCase{"two_lines", "ab\ncd\n", 80, {"ab\n", "cd\n"}, false},
                      LineCase{"unterminated_last", "ab\ncd", 80, {"ab\n", "cd"}, true},
                      LineCase{"split_by_size", "abcdefg\n", 4, {"abc", "def", "g\n"}, false},
                      LineCase{"lf_exactly_at_limit", "abc\n", 4, {"abc", "\n"}, false},
                      LineCase{"cr_is_ordinary", "a\rb\r\n", 80, {"a\rb\r\n"}, false},
                      LineCase{"empty", "", 80, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Disk files ------------------------------------------------------------

TEST(DiskFile, TextModeWriteStoresEachLfAsCrLf) {
    TempDirectory dir;
    struct Case {
        const char* mode;
        // Only the line feed is translated: a CR already before it stays, so "\r\n" is stored as
        // "\r\r\n" in text mode, and binary mode stores it unchanged.
        const char* stored;
    } cases[] = {{"w", "a\r\n\r\nb\r\r\n\x1a"}, {"wb", "a\n\nb\r\n\x1a"}};
    for (const Case& c : cases) {
        rt::Stream* out = rt::fopen("work", c.mode);
        ASSERT_NE(out, nullptr);
        rt::fputs("a\n\nb\r\n\x1a", out);
        rt::fclose(out);
        EXPECT_EQ(fileBytes("work"), c.stored) << c.mode;
    }
}

// Line ends at every place of the blocks the translation stores at once,
// runs of them, and a CR before an LF, which stays.
TEST(DiskFile, TranslationStoresLineEndsAtEveryPlace) {
    TempDirectory dir;
    std::string text, stored;
    // Lengths from 0 to 39 move the line ends through the different offsets of a block.
    for (int length = 0; length < 40; ++length) {
        std::string line(static_cast<size_t>(length), static_cast<char>('a' + length % 26));
        // The test for 5 comes first, so length 35 gets two line feeds and not a CR. The expected
        // text below must choose in the same order.
        const char* end = length % 5 == 0 ? "\n\n" : length % 7 == 0 ? "\r\n" : "\n";
        text += line + end;
        stored += line + (length % 5 == 0 ? "\r\n\r\n" : length % 7 == 0 ? "\r\r\n" : "\r\n");
    }
    // Text that ends without a line feed gets none added.
    text += "no line end at the end";
    stored += "no line end at the end";
    rt::Stream* out = rt::fopen("work", "w");
    ASSERT_NE(out, nullptr);
    rt::write(text.data(), text.size(), out);
    rt::fclose(out);
    EXPECT_EQ(fileBytes("work"), stored);
}

TEST(DiskFile, TranslationHoldsAcrossBufferDrains) {
    TempDirectory dir;
    std::string text;
    // Every third byte is a line feed, so 300000 bytes grow to 400000 on disk, and pairs can fall
    // across a drain of the buffer.
    for (int i = 0; i < 300000; ++i) text += i % 3 ? "x" : "\n";
    rt::Stream* out = rt::fopen("big", "w");
    for (char c : text) rt::fputc(c, out);
    rt::fclose(out);
    std::string expected;
    for (char c : text) expected += c == '\n' ? "\r\n" : "x";
    EXPECT_EQ(fileBytes("big"), expected);
}

TEST(DiskFile, ReadGivesBytesAsTheyAreInEveryMode) {
    TempDirectory dir;
    // Neither the zero byte nor 0x1A ends the reading, and the CR stays before its line feed even
    // in text mode.
    writeFileBytes("source", std::string("a\r\n\0\x1a z", 7));
    for (const char* mode : {"r", "rb"}) {
        rt::Stream* in = rt::fopen("source", mode);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(readAllBytes(in), std::string("a\r\n\0\x1a z", 7)) << mode;
        rt::fclose(in);
    }
}

TEST(DiskFile, OpenModesAgainstExistingAndMissingNames) {
    TempDirectory dir;
    writeFileBytes("existing", "old");
    EXPECT_EQ(rt::fopen("missing", "rb"), nullptr);
    // A failed open for reading must not leave a new file behind.
    EXPECT_FALSE(fileExists("missing"));

    rt::Stream* append = rt::fopen("existing", "ab");
    ASSERT_NE(append, nullptr);
    rt::fputs("+new", append);
    rt::fclose(append);
    EXPECT_EQ(fileBytes("existing"), "old+new");

    rt::Stream* truncate = rt::fopen("existing", "wb");
    rt::fclose(truncate);
    EXPECT_EQ(fileBytes("existing"), "");

    // Appending creates a file that is missing, and without the b it translates line feeds like
    // text mode writing.
    rt::Stream* create = rt::fopen("created", "a");
    ASSERT_NE(create, nullptr);
    rt::fputc('\n', create);
    rt::fclose(create);
    EXPECT_EQ(fileBytes("created"), "\r\n");
}

TEST(DiskFile, ADirectoryIsNoFile) {
    TempDirectory dir;
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    errno = 0;
    EXPECT_EQ(rt::fopen("folder", "rb"), nullptr);
    // The system lets a directory be opened for reading, so the refusal has to come from the
    // stream layer's own check.
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(rt::fopen("folder", "w"), nullptr);
}

TEST(DiskFile, RemoveAndAccess) {
    TempDirectory dir;
    writeFileBytes("doomed", "x");
    EXPECT_EQ(rt::access("doomed", 0), 0);
    EXPECT_EQ(rt::remove("doomed"), 0);
    EXPECT_EQ(rt::access("doomed", 0), -1);
    // The name is gone after the first removal, so a second one reports failure.
    EXPECT_EQ(rt::remove("doomed"), -1);
}

}  // namespace

namespace {

// Has the signature that runAsNobody calls, and turns the answer into a status: 0 for writable, 1
// for not.
int writableAsNobody(void* path) {
    return rt::access(static_cast<const char*>(path), 2) == 0 ? 0 : 1;
}

TEST(Access, ModesAgainstFilesDirectoriesAndMissingNames) {
    TempDirectory dir;
    writeFileBytes("file", "x");
    ASSERT_EQ(::mkdir("folder", 0777), 0);
    EXPECT_EQ(rt::access("file", 0), 0);
    EXPECT_EQ(rt::access("folder", 0), 0);
    EXPECT_EQ(rt::access("missing", 0), -1);
    // Mode 0 asks only whether the name exists, mode 2 whether it can be written.
    EXPECT_EQ(rt::access("file", 2), 0);
    EXPECT_EQ(rt::access("folder", 2), -1) << "a directory is never writable as a file";
    EXPECT_EQ(rt::access("missing", 2), -1);
    EXPECT_FALSE(fileExists("missing")) << "the test creates nothing";
    EXPECT_EQ(fileBytes("file"), "x") << "the test truncates nothing";
}

TEST(Access, ReadOnlyFileIsNotWritableForAnOrdinaryUser) {
    TempDirectory dir;
    writeFileBytes("readonly", "x");
    ::chmod("readonly", 0444);
    writeFileBytes("writable", "x");
    ::chmod("writable", 0666);
    std::string readonly = dir.path() + "/readonly";
    std::string writable = dir.path() + "/writable";
    // Root may write whatever the permission bits say, so the question is asked as an ordinary
    // user.
    EXPECT_EQ(runAsNobody(writableAsNobody, readonly.data()), 1);
    EXPECT_EQ(runAsNobody(writableAsNobody, writable.data()), 0);
}

TEST(Access, AFifoIsTestedWithoutOpeningIt) {
    TempDirectory dir;
    ASSERT_EQ(::mkfifo("fifo", 0666), 0);
    // A reader waiting for the FIFO's writer: an open by the test would let
    // it through and, closed at once, show it the end before any data.
    std::atomic<bool> opened{false};
    std::string firstRead;
    std::thread reader([&] {
        // Opening a FIFO for reading blocks until somebody opens it for writing, which makes this
        // thread a detector for such an open.
        int fd = ::open("fifo", O_RDONLY);
        opened = true;
        char chunk[16];
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read of zero bytes means that the writing side was closed without sending data.
        firstRead = n > 0 ? std::string(chunk, static_cast<size_t>(n)) : "<end>";
        ::close(fd);
    });
    EXPECT_EQ(rt::access("fifo", 2), 0);
    // Gives the reader time to wake up and set opened, should the check have let it through.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(opened) << "the test opened the FIFO";
    // The first real writer: it releases the reader, which must then receive the data and not the
    // end.
    int writer = ::open("fifo", O_WRONLY);
    ASSERT_EQ(::write(writer, "data", 4), 4);
    ::close(writer);
    // firstRead is an ordinary string filled by the thread, so it may be looked at only after the
    // join.
    reader.join();
    EXPECT_EQ(firstRead, "data");
}

}  // namespace
