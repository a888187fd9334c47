/*
 * Tests for replacing a file's content so that a reader finds the old bytes or the new ones. Most
 * tests make a target in a fresh folder, write to it, then look at the error number, the bytes,
 * the inode and the folder's entries: a new inode means the file was replaced, the same one that
 * it was written in place, and an extra entry that a temporary stayed behind. Later tests cover
 * targets that cannot be replaced, such as devices, pipes and FIFOs, and a writer killed halfway.
 * Some need root, or a switch to user nobody, and skip where that is not possible.
 */
#include "platform/library/atomic_file_write.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/library/posix_io.h"

#include "tests/library/file_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

// Uses lstat so that a symbolic link is seen itself and not its target; the link tests depend on
// this. The word struct is needed because stat also names a function.
struct stat statOf(const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path, &info), 0) << path;
    return info;
}

// The tests use relative names, so they rely on dir_ having made its folder the current one. The
// umask is fixed because the modes of new files depend on it, and is put back because it belongs
// to the whole process.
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
    // 0666 less the umask 022 leaves 0644.
    EXPECT_EQ(statOf("new.ini").st_mode & 07777, 0644u);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"new.ini"});
}

TEST_F(AtomicFileWriteTest, ReplacesAnExistingFileKeepingItsMode) {
    // 0666 is the telling mode: the umask would cut a newly created file to 0644, so it survives
    // only if the mode is set explicitly.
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
    // The target lies in another folder than the link, so the entries checked below also show that
    // no temporary was left beside the link.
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
    // A new file made by root would belong to root, so these ids last only if the write carries
    // the ownership over.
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
    // The answer is the error number itself, not -1 with errno set.
    for (const Row& row : {Row{"dir.ini", EISDIR}, Row{"missing/x.ini", ENOENT}, Row{"", ENOENT}}) {
        EXPECT_EQ(atomicFileWrite(row.path, "x"), row.error) << row.path;
    }
}

TEST_F(AtomicFileWriteTest, ReadOnlyFileIsNeverReplaced) {
    ASSERT_EQ(::chmod(".", 0777), 0);  // a rename here would be allowed
    writeFileBytes("ro.ini", "old");
    ASSERT_EQ(::chmod("ro.ini", 0444), 0);
    ino_t before = statOf("ro.ini").st_ino;
    // The answer travels as text, so the error number is turned into a decimal string; no answer
    // means the switch of user failed.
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
    // Without write permission on the folder, nobody can neither create a temporary nor rename
    // one, which leaves writing into the 0666 file itself.
    ASSERT_EQ(::chmod(".", 0555), 0);
    ino_t before = statOf("in-place.ini").st_ino;
    auto answer =
        answerAsNobody([] { return std::to_string(atomicFileWrite("in-place.ini", "new")); });
    // Comes before the skip so that the folder is writable again on either way out.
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
        // The write asks for 65536 bytes and hits the limit after 1024. The block keeps the limit
        // to this one call, away from the checks below.
        FileSizeLimit limit(1024);
        error = atomicFileWrite("old.ini", std::string(64 * 1024, 'x'));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(fileBytes("old.ini"), "old");
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"old.ini"}) << "temporary left";
}

// What a write did to its target: the bytes now there, whether the same
// inode holds them, the owner, and what else the folder holds.
struct Outcome {
    int error;
    std::string bytes;
    bool sameInode;
    uid_t owner;
    std::vector<std::string> entries;
};

// A target of the write and how it is made; every row runs in a fresh
// directory. asNobody: the write runs as user and group nobody.
struct TargetRow {
    const char* what;
    std::function<void()> make;
    bool asNobody;
    int error;                  // expected answer
    const char* expectedBytes;  // what the target holds afterwards
    bool sameInode;             // written in place rather than replaced
    uid_t owner;
};

constexpr uid_t kNobody = 65534;
constexpr const char* kNew = "new content, longer than the old";

// Runs one write on "target" and compares the state before and after. A target that did not exist
// leaves before at 0, which no new file's inode matches, so it counts as not the same inode.
Outcome writeTarget(const TargetRow& row) {
    ino_t before = 0;
    struct stat info {};
    if (::stat("target", &info) == 0) before = info.st_ino;
    int error;
    if (row.asNobody) {
        auto answer =
            answerAsNobody([] { return std::to_string(atomicFileWrite("target", kNew)); });
        // -1 equals no expected error, so a failed switch of user shows up as a failing row.
        error = answer ? std::stoi(*answer) : -1;
    } else {
        error = atomicFileWrite("target", kNew);
    }
    Outcome outcome{error, fileBytes("target"), false, 0, directoryEntries()};
    if (::stat("target", &info) == 0) {
        outcome.sameInode = info.st_ino == before;
        outcome.owner = info.st_uid;
    }
    return outcome;
}

// Needs root, since only root can give a file to another user. A failing ASSERT here leaves this
// helper only, and the calling test goes on.
void makeOwned(const char* bytes, uid_t owner, gid_t group, mode_t mode) {
    writeFileBytes("target", bytes);
    ASSERT_EQ(::chown("target", owner, group), 0);
    ASSERT_EQ(::chmod("target", mode), 0);
}

TEST_F(AtomicFileWriteTest, EveryTargetGetsTheWholeBytesOrStaysAsItWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "the other user's files need root to be made";
    const std::vector<TargetRow> rows = {
        {"new file", [] {}, false, 0, kNew, false, 0},
        {"own file: replaced", [] { writeFileBytes("target", "old"); }, false, 0, kNew, false, 0},
        {"another user's group-writable file in a plain folder: written in place",
         [] {
             // Nobody could replace the file in this open folder, but the new one would then
             // belong to nobody. Writing in place keeps root as owner.
             ASSERT_EQ(::chmod(".", 0777), 0);
             makeOwned("old", 0, kNobody, 0664);
         },
         true, 0, kNew, true, 0},
        {"another user's group-writable file in a sticky folder: written in place",
         [] {
             // In a sticky folder only the owner of the file or of the folder, or root, may rename
             // over it, so nobody has only the group's write permission to use.
             ASSERT_EQ(::chmod(".", 01777), 0);
             makeOwned("old", 0, kNobody, 0664);
         },
         true, 0, kNew, true, 0},
        {"own file in another user's sticky folder: replaced",
         [] {
             // Here nobody owns the file, so the sticky bit does not stand in the way of replacing
             // it.
             ASSERT_EQ(::chmod(".", 01777), 0);
             makeOwned("old", kNobody, kNobody, 0644);
         },
         true, 0, kNew, false, kNobody},
        {"hard-linked file: written in place",
         [] {
             // Replacing would tie "target" to a new inode and leave "other-name" with the old
             // bytes, so both names stay one file only if it is written in place.
             writeFileBytes("target", "old");
             ASSERT_EQ(::link("target", "other-name"), 0);
         },
         false, 0, kNew, true, 0},
        {"read-only file: refused",
         [] {
             // The folder would allow a rename, but the file's own mode gives nobody no write
             // permission, and that decides.
             ASSERT_EQ(::chmod(".", 0777), 0);
             makeOwned("old", 0, 0, 0644);
         },
         true, EACCES, "old", true, 0},
    };
    for (const TargetRow& row : rows) {
        TempDirectory dir;
        row.make();
        // Taken before the write, so names made by the row itself are expected. Only "target" may
        // be added, in the row that starts without it.
        std::vector<std::string> entries = directoryEntries();
        if (std::find(entries.begin(), entries.end(), "target") == entries.end()) {
            entries.push_back("target");
        }
        // Vectors compare in order, so the added name must stand in its sorted place.
        std::sort(entries.begin(), entries.end());
        Outcome outcome = writeTarget(row);
        EXPECT_EQ(outcome.error, row.error) << row.what;
        EXPECT_EQ(outcome.bytes, row.expectedBytes) << row.what;
        EXPECT_EQ(outcome.sameInode, row.sameInode) << row.what;
        EXPECT_EQ(outcome.owner, row.owner) << row.what;
        EXPECT_EQ(outcome.entries, entries) << row.what << ": something left beside it";
        // Only the hard-link row makes this name; it must show the new bytes too.
        if (fileExists("other-name")) {
            EXPECT_EQ(fileBytes("other-name"), kNew) << row.what;
        }
        ASSERT_EQ(::chmod(".", 0755), 0);
    }
}

TEST_F(AtomicFileWriteTest, AFailedWriteLeavesNoCutFile) {
    struct Row {
        const char* what;
        const char* old;  // nullptr: no file before
    };
    for (const Row& row : {Row{"new file", nullptr}, Row{"existing file", "old"}}) {
        if (row.old) writeFileBytes("target", row.old);
        int error;
        {
            FileSizeLimit limit(1024);
            error = atomicFileWrite("target", std::string(64 * 1024, 'x'));
        }
        EXPECT_EQ(error, EFBIG) << row.what;
        // "<missing>" is what fileBytes answers when there is no such file, so the row without an
        // old file must end without one.
        EXPECT_EQ(fileBytes("target"), row.old ? row.old : "<missing>") << row.what;
        EXPECT_EQ(directoryEntries(),
                  row.old ? std::vector<std::string>{"target"} : std::vector<std::string>{})
            << row.what;
        // Lets the next row start without a target; removing a file that is not there is no error.
        std::filesystem::remove("target");
    }
}

TEST_F(AtomicFileWriteTest, AFailedInPlaceWriteIsReported) {
    writeFileBytes("target", "old");
    // The second name forces the write in place, where the old content cannot be kept on failure.
    // The error is then the caller's only sign of a cut file: 1024 of 65536 bytes arrive.
    ASSERT_EQ(::link("target", "other-name"), 0);
    int error;
    {
        FileSizeLimit limit(1024);
        error = atomicFileWrite("target", std::string(64 * 1024, 'x'));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(fileBytes("target").size(), 1024u) << "written in place up to the limit";
}

TEST_F(AtomicFileWriteTest, DevicesAndDirectoriesAreOpenedNeverCreated) {
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    struct Row {
        const char* path;
        int error;
    };
    // The device nodes must be opened and written as they are: /dev/full refuses the bytes with
    // ENOSPC and /dev/null takes them.
    for (const Row& row : {Row{"/dev/full", ENOSPC}, Row{"/dev/null", 0}, Row{"dir", EISDIR}}) {
        EXPECT_EQ(atomicFileWrite(row.path, std::string(100000, 'x')), row.error) << row.path;
    }
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"dir"});
}

// Reads everything from fd, slowly at first, into bytes.
std::thread slowReader(int fd, std::string& bytes) {
    // The thread holds a reference to bytes, so the string must outlive it and may be read only
    // after join(). The thread also closes fd, so the caller must not.
    return std::thread([fd, &bytes] {
        // Gives the writer time to fill the pipe and block. For the FIFO it also gives the writer
        // time to open its end, as a read with no writer there would meet end of file at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string all;
        readAll(fd, all);
        bytes = all;
        ::close(fd);
    });
}

TEST_F(AtomicFileWriteTest, PipesAndFifosWithAReaderGetEveryByte) {
    const std::string payload(1937532, 'p');  // far more than a pipe holds
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string piped;
    std::thread reader = slowReader(fds[0], piped);
    // This path opens the pipe a second time, so fds[1] stays open after the write. It must be
    // closed before join(), or the reader would never see the end of the data.
    std::string path = "/proc/self/fd/" + std::to_string(fds[1]);
    EXPECT_EQ(atomicFileWrite(path.c_str(), payload), 0);
    ::close(fds[1]);
    reader.join();
    EXPECT_EQ(piped.size(), payload.size());

    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    // A plain open for reading would wait for a writer, which comes only later in this same
    // thread. The flag is cleared right after, so that the reader's reads block as usual.
    int readEnd = ::open("fifo", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    ::fcntl(readEnd, F_SETFL, 0);
    std::string fromFifo;
    reader = slowReader(readEnd, fromFifo);
    EXPECT_EQ(atomicFileWrite("fifo", payload), 0);
    reader.join();
    EXPECT_EQ(fromFifo.size(), payload.size());
}

TEST_F(AtomicFileWriteTest, FifoWithoutAReaderFailsAtOnce) {
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    auto start = std::chrono::steady_clock::now();
    // ENXIO is what a non-blocking open for writing gives on a FIFO that nobody reads; a blocking
    // open would hang the test here.
    EXPECT_EQ(atomicFileWrite("fifo", "x"), ENXIO);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(AtomicFileWriteTest, PipeWhoseReaderLeavesFailsWithoutEndingTheProcess) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    std::string path = "/proc/self/fd/" + std::to_string(fds[1]);
    EXPECT_EQ(atomicFileWrite(path.c_str(), "x"), EPIPE);
    // The same rule for writeAll on its own: it answers false and leaves the reason in errno.
    EXPECT_FALSE(writeAll(fds[1], "x", 1));
    EXPECT_EQ(errno, EPIPE);
    sigset_t pending;
    // A SIGPIPE that was merely blocked would still be pending and strike once unblocked, so none
    // may be left over.
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    ::close(fds[1]);
}

TEST_F(AtomicFileWriteTest, NonBlockingDescriptorIsWaitedOn) {
    const std::string payload(1 << 20, 'n');
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // While the reader sleeps, the pipe fills up and write fails with EAGAIN. writeAll has to wait
    // for room and go on until all 1048576 bytes are out.
    ASSERT_EQ(::fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
    std::string piped;
    std::thread reader = slowReader(fds[0], piped);
    EXPECT_TRUE(writeAll(fds[1], payload.data(), payload.size()));
    ::close(fds[1]);
    reader.join();
    EXPECT_EQ(piped.size(), payload.size());
}

// The names of the files the process pid holds open.
std::vector<std::string> openFilesOf(pid_t pid) {
    std::vector<std::string> names;
    // The process may end or close a descriptor during the listing: a process that is gone gives
    // an empty list, an unreadable link an empty name.
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
        names.push_back(std::filesystem::read_symlink(entry.path(), ignored).string());
    }
    return names;
}

TEST_F(AtomicFileWriteTest, AKilledReplacementLeavesNothingBeside) {
    writeFileBytes("old.ini", "old");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string huge(64 << 20, 'h');
        // The child never leaves this loop, so it cannot run on into the test code below; only the
        // SIGKILL ends it.
        for (;;) atomicFileWrite("old.ini", huge);
    }
    // Kill it while it holds the replacement open, half written.
    std::string here = std::filesystem::current_path().string() + "/";
    bool caught = false;
    // Looks up to 2000 times with 1 ms between, so a child that never opens a replacement cannot
    // hang the test.
    for (int i = 0; i < 2000 && !caught; ++i) {
        for (const std::string& name : openFilesOf(child)) {
            // Pipes and files elsewhere do not begin with this folder's path, so any other name
            // than old.ini is the replacement being written.
            if (name.starts_with(here) && name != here + "old.ini") caught = true;
        }
        if (!caught) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Checked only after the child is killed and waited for, so a failure here leaves no process
    // running.
    EXPECT_TRUE(caught) << "the child never held its replacement open";
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"old.ini"});
    std::string bytes = fileBytes("old.ini");
    // Earlier rounds may have finished before the kill, so the file holds either the old bytes or
    // all 67108864 new ones, never a part.
    EXPECT_TRUE(bytes == "old" || bytes.size() == (64u << 20)) << bytes.size();
}

}  // namespace
