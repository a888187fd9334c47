#include "platform/library/atomic_file_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/library/file_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

struct stat statOf(const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path, &info), 0) << path;
    return info;
}

class AtomicFileWriteTest : public ::testing::Test {
  protected:
    void SetUp() override { oldMask_ = ::umask(022); }
    void TearDown() override { ::umask(oldMask_); }

  private:
    TempDirectory dir_;
    mode_t oldMask_ = 0;
};

TEST_F(AtomicFileWriteTest, CreatesAMissingFile) {
    ASSERT_EQ(atomicFileWrite("new.ini", "abc"), 0);
    EXPECT_EQ(fileBytes("new.ini"), "abc");
    EXPECT_EQ(statOf("new.ini").st_mode & 07777, 0644u);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"new.ini"});
}

TEST_F(AtomicFileWriteTest, ReplacesAnExistingFileKeepingItsMode) {
    for (mode_t mode : {0600, 0640, 0604, 0666, 0755}) {
        writeFileBytes("old.ini", "old content that is longer");
        ASSERT_EQ(::chmod("old.ini", mode), 0);
        ino_t before = statOf("old.ini").st_ino;
        ASSERT_EQ(atomicFileWrite("old.ini", "new"), 0) << std::oct << mode;
        EXPECT_EQ(fileBytes("old.ini"), "new");
        struct stat after = statOf("old.ini");
        EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_NE(after.st_ino, before) << "not replaced by a new file";
        EXPECT_EQ(directoryEntries(), std::vector<std::string>{"old.ini"}) << "temporary left";
    }
}

TEST_F(AtomicFileWriteTest, EmptyContentEmptiesTheFile) {
    writeFileBytes("old.ini", "old");
    ASSERT_EQ(atomicFileWrite("old.ini", ""), 0);
    EXPECT_EQ(fileBytes("old.ini"), "");
}

TEST_F(AtomicFileWriteTest, ReplacesTheTargetOfASymbolicLink) {
    ASSERT_EQ(::mkdir("real", 0755), 0);
    writeFileBytes("real/target.ini", "old");
    ASSERT_EQ(::chmod("real/target.ini", 0640), 0);
    ASSERT_EQ(::symlink("real/target.ini", "link.ini"), 0);
    ASSERT_EQ(atomicFileWrite("link.ini", "new"), 0);
    EXPECT_TRUE(S_ISLNK(statOf("link.ini").st_mode));
    EXPECT_EQ(fileBytes("real/target.ini"), "new");
    EXPECT_EQ(statOf("real/target.ini").st_mode & 07777, 0640u);
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"link.ini", "real"}));
}

TEST_F(AtomicFileWriteTest, DanglingLinkCreatesItsTarget) {
    ASSERT_EQ(::symlink("target.ini", "link.ini"), 0);
    ASSERT_EQ(atomicFileWrite("link.ini", "new"), 0);
    EXPECT_TRUE(S_ISLNK(statOf("link.ini").st_mode));
    EXPECT_EQ(fileBytes("target.ini"), "new");
}

TEST_F(AtomicFileWriteTest, KeepsTheOwnerOfAReplacedFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file owned by another user";
    writeFileBytes("old.ini", "old");
    ASSERT_EQ(::chown("old.ini", 65534, 65534), 0);
    ASSERT_EQ(atomicFileWrite("old.ini", "new"), 0);
    struct stat after = statOf("old.ini");
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
}

TEST_F(AtomicFileWriteTest, FailuresAnswerTheErrno) {
    ASSERT_EQ(::mkdir("dir.ini", 0755), 0);
    struct Row {
        const char* path;
        int error;
    };
    for (const Row& row : {Row{"dir.ini", EISDIR}, Row{"missing/x.ini", ENOENT}, Row{"", ENOENT}}) {
        EXPECT_EQ(atomicFileWrite(row.path, "x"), row.error) << row.path;
    }
}

TEST_F(AtomicFileWriteTest, ReadOnlyFileIsNeverReplaced) {
    ASSERT_EQ(::chmod(".", 0777), 0);  // a rename here would be allowed
    writeFileBytes("ro.ini", "old");
    ASSERT_EQ(::chmod("ro.ini", 0444), 0);
    ino_t before = statOf("ro.ini").st_ino;
    auto answer = answerAsNobody([] { return std::to_string(atomicFileWrite("ro.ini", "new")); });
    if (!answer) GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(*answer, std::to_string(EACCES));
    EXPECT_EQ(fileBytes("ro.ini"), "old");
    EXPECT_EQ(statOf("ro.ini").st_ino, before);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"ro.ini"});
}

TEST_F(AtomicFileWriteTest, WritableFileInAFixedDirectoryIsWrittenInPlace) {
    writeFileBytes("in-place.ini", "old content");
    ASSERT_EQ(::chmod("in-place.ini", 0666), 0);
    ASSERT_EQ(::chmod(".", 0555), 0);
    ino_t before = statOf("in-place.ini").st_ino;
    auto answer =
        answerAsNobody([] { return std::to_string(atomicFileWrite("in-place.ini", "new")); });
    ASSERT_EQ(::chmod(".", 0755), 0);
    if (!answer) GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(*answer, "0");
    EXPECT_EQ(fileBytes("in-place.ini"), "new");
    EXPECT_EQ(statOf("in-place.ini").st_ino, before);
}

TEST_F(AtomicFileWriteTest, FailedWriteLeavesTheOldFileIntact) {
    writeFileBytes("old.ini", "old");
    int error;
    {
        FileSizeLimit limit(1024);
        error = atomicFileWrite("old.ini", std::string(64 * 1024, 'x'));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(fileBytes("old.ini"), "old");
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"old.ini"}) << "temporary left";
}

}  // namespace
