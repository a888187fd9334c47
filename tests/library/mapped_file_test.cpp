#include "platform/library/mapped_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

constexpr size_t kPage = 4096;

// A file of pages, page i filled with the letter 'a' + i % 26.
std::string pages(size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes.append(kPage, static_cast<char>('a' + i % 26));
    return bytes;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(const char* path, int flags = O_RDONLY) : fd(::open(path, flags)) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

TEST(MappedFile, HoldsTheFileAndKeepsWritesPrivate) {
    TempDirectory dir;
    std::string bytes = pages(5) + "tail";
    writeFileBytes("file", bytes);
    FileDescriptor file("file");
    std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), bytes);
    mapped->data()[3 * kPage] = '!';
    EXPECT_EQ(fileBytes("file"), bytes) << "a write to the mapping reached the file";
    EXPECT_FALSE(mapped->cut());
}

TEST(MappedFile, MapsOnlyRegularFilesOfTheSizeAsked) {
    TempDirectory dir;
    writeFileBytes("small", "12345");
    writeFileBytes("empty", "");
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    FileDescriptor small("small"), empty("empty"), folder(".", O_RDONLY | O_DIRECTORY);
    EXPECT_TRUE(MappedFile::map(small.fd, 5));
    EXPECT_FALSE(MappedFile::map(small.fd, 6));
    EXPECT_FALSE(MappedFile::map(empty.fd));
    EXPECT_FALSE(MappedFile::map(folder.fd));
    EXPECT_FALSE(MappedFile::map(pipeEnds[0]));
    EXPECT_FALSE(MappedFile::map(-1));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

// The file shrinks under the mapping: the pages it kept read as before, the
// lost ones as zeros, and the mapping says it was cut; the process lives on.
TEST(MappedFile, AFileThatShrinksReadsZerosAndIsCut) {
    TempDirectory dir;
    std::string bytes = pages(8);
    writeFileBytes("file", bytes);
    FileDescriptor file("file");
    std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
    ASSERT_TRUE(mapped);
    ASSERT_EQ(::truncate("file", 3 * kPage), 0);
    std::string seen(reinterpret_cast<const char*>(mapped->data()), mapped->size());
    EXPECT_TRUE(mapped->cut());
    EXPECT_EQ(seen.substr(0, 3 * kPage), bytes.substr(0, 3 * kPage));
    EXPECT_EQ(seen.substr(3 * kPage), std::string(5 * kPage, '\0'));
}

// Whether a line of /proc/self/maps names path.
bool mapsNamePath(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0) {
            return true;
        }
    }
    return false;
}

// Copied into memory, the bytes stay where they were and as they were, and
// the file is no longer mapped: cutting it short reaches nothing.
TEST(MappedFile, ACopyIntoMemoryLetsTheFileGo) {
    TempDirectory dir;
    std::string bytes = pages(6) + "tail";
    writeFileBytes("file", bytes);
    std::string path = dir.path() + "/file";
    FileDescriptor file("file");
    std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
    ASSERT_TRUE(mapped);
    mapped->data()[kPage] = '!';
    unsigned char* before = mapped->data();
    ASSERT_TRUE(mapsNamePath(path));
    ASSERT_TRUE(mapped->copyIntoMemory());
    EXPECT_FALSE(mapsNamePath(path));
    EXPECT_EQ(mapped->data(), before);
    ASSERT_EQ(::truncate("file", 0), 0);
    bytes[kPage] = '!';
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), bytes);
    EXPECT_FALSE(mapped->cut());
    EXPECT_TRUE(mapped->copyIntoMemory()) << "a second copy is no copy";
}

// Each mapping keeps its own mark, and one freed makes room for another: many
// more mappings than can be guarded at once come and go, one of them cut.
TEST(MappedFile, CutIsPerMappingAndMappingsComeAndGo) {
    TempDirectory dir;
    writeFileBytes("kept", pages(2));
    writeFileBytes("cut", pages(2));
    FileDescriptor kept("kept"), cut("cut");
    for (int round = 0; round < 200; ++round) {
        std::unique_ptr<MappedFile> one = MappedFile::map(kept.fd);
        std::unique_ptr<MappedFile> other = MappedFile::map(cut.fd);
        ASSERT_TRUE(one && other) << "round " << round;
        if (round == 100) {
            ASSERT_EQ(::truncate("cut", 0), 0);
            EXPECT_EQ(other->data()[kPage], '\0');
            EXPECT_TRUE(other->cut());
            EXPECT_FALSE(one->cut());
            writeFileBytes("cut", pages(2));
        } else {
            EXPECT_FALSE(other->cut()) << "round " << round;
        }
    }
}

// Readers on several threads meet the lost pages at once.
TEST(MappedFile, ThreadsReadingACutMappingAllGoOn) {
    TempDirectory dir;
    writeFileBytes("file", pages(64));
    FileDescriptor file("file");
    std::unique_ptr<MappedFile> mapped = MappedFile::map(file.fd);
    ASSERT_TRUE(mapped);
    ASSERT_EQ(::truncate("file", kPage), 0);
    std::vector<std::thread> readers;
    std::vector<long> sums(4);
    for (size_t t = 0; t < sums.size(); ++t) {
        readers.emplace_back([&, t] {
            for (size_t i = 0; i < mapped->size(); i += 512) sums[t] += mapped->data()[i];
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_TRUE(mapped->cut());
    for (long sum : sums) EXPECT_EQ(sum, 8 * 'a');
}

// Ended by SIGBUS; under AddressSanitizer, whose own handler the guard hands
// the fault on to, by its report of it.
bool endedByTheFault(int status) {
#if defined(__SANITIZE_ADDRESS__)
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
#else
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
#endif
}

// A SIGBUS outside every guarded mapping still ends the process, and so does
// one a process sends, which names no address.
TEST(MappedFileDeathTest, AFaultElsewhereOrASentSignalStillEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDirectory dir;
    writeFileBytes("file", pages(2));
    FileDescriptor file("file");
    std::unique_ptr<MappedFile> guarded = MappedFile::map(file.fd);
    ASSERT_TRUE(guarded);
    EXPECT_EXIT(
        {
            int empty = memfd_create("empty", 0);
            auto* outside = static_cast<volatile unsigned char*>(
                ::mmap(nullptr, kPage, PROT_READ, MAP_PRIVATE, empty, 0));
            (void)outside[0];
        },
        endedByTheFault, "");
    EXPECT_EXIT(
        {
            ::kill(::getpid(), SIGBUS);
            std::_Exit(0);
        },
        endedByTheFault, "");
}

}  // namespace
