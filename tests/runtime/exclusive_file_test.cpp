/*
 * Checks how a file that one owner holds is created, waited for and removed, using real files,
 * links, FIFOs and locks in a temporary directory. The cases plant something under the name, act
 * through ExclusiveFile or removeUnlessHeld, and then look at the directory with plain system
 * calls. Rivals are played by a second thread, a separately opened descriptor or another user.
 */
#include "platform/runtime/exclusive_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/runtime/stream.h"
#include "tests/support/temp_dir.h"

namespace {

const char kName[] = "work";

bool isRegularFile(const char* path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a regular file does not pass for one.
    return ::lstat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Whether an owner other than the caller's ExclusiveFiles holds path's lock.
bool lockedByAnother(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A flock lock belongs to the open file, not to the process, so this new descriptor also
    // collides with a lock held elsewhere in the same process. LOCK_NB turns the wait into
    // EWOULDBLOCK, and a lock won here ends with the close.
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// Creates name with file and writes text through its stream.
bool createWith(rt::ExclusiveFile& file, const char* text, const char* name = kName) {
    rt::Stream* out = file.create(name);
    if (!out) return false;
    rt::fputs(text, out);
    // This closes only the stream; the hold on the file lasts until file is released, removed or
    // destroyed.
    return rt::fclose(out) == 0;
}

// The framework builds a new fixture for each test, so every test starts with its own directory
// and can reuse the same names.
class ExclusiveFileTest : public ::testing::Test {
  protected:
    TempDirectory dir;
};

TEST_F(ExclusiveFileTest, AFreshFileInTextModeIsHeldUntilReleased) {
    rt::ExclusiveFile file;
    ASSERT_TRUE(createWith(file, "a\nb\n"));
    EXPECT_EQ(fileBytes(kName), "a\r\nb\r\n");
    // The stream is closed by now, so the lock must come from the ExclusiveFile itself.
    EXPECT_TRUE(lockedByAnother(kName));
    file.release();
    EXPECT_FALSE(lockedByAnother(kName));
    EXPECT_EQ(fileBytes(kName), "a\r\nb\r\n");
}

TEST_F(ExclusiveFileTest, NothingThatStoodThereIsWrittenInto) {
    struct Case {
        const char* name;
        void (*plant)();
    };
    const Case cases[] = {
        {"a file with a second link", [] { ::link("target", kName); }},
        {"a symbolic link to a file", [] { ::symlink("target", kName); }},
        {"a dangling symbolic link", [] { ::symlink("nowhere", kName); }},
        {"a FIFO without a writer", [] { ::mkfifo(kName, 0666); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(kName);
        // Written anew for each case, so that a write through a link in any of them would show as
        // a change from "old".
        writeFileBytes("target", "old");
        c.plant();
        rt::ExclusiveFile file;
        // Opening a FIFO for writing waits for a reader, so a create() that opened the planted one
        // could hang here.
        ASSERT_TRUE(createWith(file, "new\n"));
        EXPECT_TRUE(isRegularFile(kName));
        EXPECT_EQ(fileBytes(kName), "new\r\n");
        EXPECT_EQ(fileBytes("target"), "old");
        // Creating through the dangling link would have made this file.
        EXPECT_FALSE(fileExists("nowhere"));
    }
}

TEST_F(ExclusiveFileTest, WhatCannotBeRemovedFailsTheCreation) {
    ASSERT_EQ(::mkdir(kName, 0755), 0);
    rt::ExclusiveFile file;
    errno = 0;
    EXPECT_EQ(file.create(kName), nullptr);
    // Linux answers EISDIR when unlink meets a directory.
    EXPECT_EQ(errno, EISDIR);
}

// Another user's file or link in a folder: where the folder lets the user
// remove it, it is replaced; a sticky folder does not, and the creation fails.
TEST_F(ExclusiveFileTest, AnotherUsersFileIsReplacedOnlyWhereTheFolderAllowsIt) {
    struct Case {
        const char* name;
        mode_t folderMode;
        bool link;
        bool created;
    };
    const Case cases[] = {
        {"a file in a shared folder", 0777, false, true},
        {"a link in a shared folder", 0777, true, true},
        {"a file in a sticky folder", 01777, false, false},
        {"a link in a sticky folder", 01777, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory inner;
        ASSERT_EQ(::mkdir("shared", 0755), 0);
        // The umask cuts the mode given to mkdir, so the exact bits, the sticky one included, are
        // set separately.
        ASSERT_EQ(::chmod("shared", c.folderMode), 0);
        writeFileBytes("theirs", "theirs");
        ::chmod("theirs", 0666);
        if (c.link) {
            ASSERT_EQ(::symlink("../theirs", "shared/work"), 0);
        } else {
            writeFileBytes("shared/work", "planted");
            ::chmod("shared/work", 0666);
        }
        int status = runAsNobody(
            [](void*) {
                rt::ExclusiveFile file;
                // EPERM gets a status of its own, so a creation that fails for some other reason
                // returns 3 and does not pass for the refusal expected in a sticky folder.
                if (!createWith(file, "mine\n", "shared/work")) return errno == EPERM ? 2 : 3;
                return 0;
            },
            nullptr);
        EXPECT_EQ(status, c.created ? 0 : 2);
        EXPECT_EQ(fileBytes("theirs"), "theirs");
        if (c.created) {
            EXPECT_TRUE(isRegularFile("shared/work"));
            EXPECT_EQ(fileBytes("shared/work"), "mine\r\n");
        } else {
            // Reading follows the link, so an untouched link shows the contents of the file it
            // points to.
            EXPECT_EQ(fileBytes("shared/work"), c.link ? "theirs" : "planted");
        }
    }
}

// A second owner waits for the first, whether the first removes its file or
// leaves it behind, and then makes a file of its own.
TEST_F(ExclusiveFileTest, ASecondOwnerWaitsForTheFirst) {
    for (bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "left behind");
        rt::ExclusiveFile first;
        ASSERT_TRUE(createWith(first, "first\n"));
        std::atomic<bool> firstDone = false;
        std::atomic<bool> waited = false;
        std::thread second([&] {
            rt::ExclusiveFile file;
            bool created = createWith(file, "second\n");
            // True only if the second creation finished after the first owner was done; a creation
            // that did not wait would find firstDone still false.
            waited = created && firstDone;
        });
        // Gives the second thread time to reach its wait. Had it not waited, the name would now
        // show its text.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(fileBytes(kName), "first\r\n");
        // Set before the file is let go, because the second thread may go on the moment that
        // happens.
        firstDone = true;
        if (removed) EXPECT_EQ(first.remove(), 0);
        first.release();
        second.join();
        EXPECT_TRUE(waited);
        EXPECT_EQ(fileBytes(kName), "second\r\n");
    }
}

TEST_F(ExclusiveFileTest, RemoveTakesOnlyTheFileItHolds) {
    rt::ExclusiveFile file;
    ASSERT_TRUE(createWith(file, "held\n"));
    // The held file now lives under another name, and the old name leads to a file that this owner
    // does not hold.
    ASSERT_EQ(::rename(kName, "moved"), 0);
    writeFileBytes(kName, "somebody else's");
    // remove() has to notice that the name no longer leads to its own file, and must leave both
    // files alone.
    EXPECT_EQ(file.remove(), -1);
    EXPECT_EQ(fileBytes(kName), "somebody else's");
    EXPECT_EQ(fileBytes("moved"), "held\r\n");
}

TEST_F(ExclusiveFileTest, RemoveUnlessHeldNeverWaits) {
    struct Case {
        const char* name;
        // Receives both holders from the loop, so that a lock taken while planting lasts until the
        // removal has been tried.
        void (*plant)(int& lockFd, rt::ExclusiveFile& file);
        int result;
        bool staysThere;
    };
    const Case cases[] = {
        {"nothing there", [](int&, rt::ExclusiveFile&) {}, 0, false},
        {"a file nobody holds", [](int&, rt::ExclusiveFile&) { writeFileBytes(kName, "x"); }, 0,
         false},
        {"a file another owner holds",
         [](int& lockFd, rt::ExclusiveFile&) {
             writeFileBytes(kName, "x");
             // A descriptor opened separately counts as another owner to flock, although it
             // belongs to the same process.
             lockFd = ::open(kName, O_RDONLY | O_CLOEXEC);
             ::flock(lockFd, LOCK_EX);
         },
         -1, true},
        {"a file this process holds", [](int&, rt::ExclusiveFile& file) { createWith(file, "x"); },
         0, false},
        {"a symbolic link", [](int&, rt::ExclusiveFile&) { ::symlink("target", kName); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(kName);
        writeFileBytes("target", "kept");
        int lockFd = -1;
        rt::ExclusiveFile file;
        c.plant(lockFd, file);
        errno = 0;
        EXPECT_EQ(rt::removeUnlessHeld(kName), c.result);
        if (c.result != 0) EXPECT_EQ(errno, EWOULDBLOCK);
        struct stat info {};
        // lstat sees a symbolic link itself, so a link left behind would count as still there even
        // if its target were gone.
        EXPECT_EQ(::lstat(kName, &info) == 0, c.staysThere);
        EXPECT_EQ(fileBytes("target"), "kept");
        if (lockFd >= 0) ::close(lockFd);
    }
}

}  // namespace
