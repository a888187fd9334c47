// The jobs of the main window: conversion, raw load and save on threads of
// their own, under the menu lock.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/thread_functions.h"
#include "platform/library/iexception.h"
#include "platform/runtime/memory_file.h"
#include "resources/command_ids.h"
#include "tests/app/app_test_support.h"
#include "tests/app/window_test_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

// The leading blank belongs to the text. The title joins its object text and view text with " - ",
// so a complete title such as "page.html -  Tagrinse version 1.15" has two blanks after the dash.
const char kVersion[] = " Tagrinse version 1.15 - HTML Code Scourex";
const char kUnableToOpen[] = " Unable to open file";
// The entity becomes "&", the closing p tag directly before "three" gives no line end, br gives
// one, and the end of the page adds two.
const char kPage[] = "<p>One &amp; two</p>three<br>four";
const char kPageText[] = "One & twothree\nfour\n\n";

// Follows links, so for a symbolic link the bits are those of the file behind it. The mask drops
// the file type. If stat fails, the zeroed struct gives 0, which no test here expects.
mode_t modeOf(const char* path) {
    struct stat info {};
    ::stat(path, &info);
    return info.st_mode & 07777;
}

// The conversion takes its input from the global sourceFileName, so the name must be set before
// startConversion. The window comes from the fixture's open() and stays usable after the return,
// for further jobs or checks.
class JobsTest : public WindowTest {
  protected:
    // Converts source in a fresh window and waits for the job's end.
    MainWindow& convert(const char* source) {
        MainWindow& shown = open();
        sourceFileName = source;
        shown.startConversion();
        // Not ASSERT_TRUE, which returns without a value and so does not compile in a function
        // that returns a reference.
        EXPECT_TRUE(waitForJobs());
        return shown;
    }
};

TEST_F(JobsTest, ConversionShowsTheTextWithTheCursorAtItsStartAndUnlocksTheMenus) {
    writeFileBytes("page.html", kPage);
    MainWindow& shown = convert("page.html");
    EXPECT_EQ(shown.editor.text(), kPageText);
    EXPECT_EQ(shown.sourceName, "page.html");
    EXPECT_EQ(shown.title.objectText(), "page.html");
    EXPECT_EQ(shown.title.viewText(), kVersion);
    EXPECT_EQ(shown.convertOk, 1);
    // The import leaves the cursor where the text begins, so the user sees the top of the page and
    // not its end.
    EXPECT_EQ(cursorPosition(shown), 0);
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    // The work file is gone after a conversion that ends well; a failed import leaves it in place,
    // as a later test checks.
    EXPECT_FALSE(fileExists("__tmp2__"));
}

TEST_F(JobsTest, TheMenusStayLockedWhileTheConversionWaitsForTheWindow) {
    writeFileBytes("page.html", kPage);
    MainWindow& shown = open();
    sourceFileName = "page.html";
    shown.startConversion();
    // The job cannot empty the editor before the main thread takes its call.
    EXPECT_EQ(WindowThreadFn::jobsAlive(), 1u);
    // No event has been handled since startConversion, so the menus must have been locked by that
    // call itself and not by a message from the job.
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(false));
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
}

TEST_F(JobsTest, ASourceThatCannotBeOpenedLeavesTheEditorEmptyWithTheStatusText) {
    MainWindow& shown = open();
    // With text already there, an empty editor at the end proves that the job cleared it before it
    // failed.
    shown.editor.appendText("earlier text");
    sourceFileName = "vanished.html";
    shown.startConversion();
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(shown.editor.text(), "");
    // Both the separator and the status text bring a blank: the title reads "vanished.html -
    // Unable to open file".
    EXPECT_EQ(shown.title.text(), std::string("vanished.html - ") + kUnableToOpen);
    EXPECT_EQ(shown.convertOk, 0);
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
}

TEST_F(JobsTest, StartingAConversionWithoutASourceOnlySetsTheTitle) {
    MainWindow& shown = open();
    // The state from before the call is the measure here, since the call must neither lock nor
    // unlock an entry.
    std::string before = lockedEntries(shown);
    shown.startConversion();
    EXPECT_EQ(WindowThreadFn::jobsAlive(), 0u);
    EXPECT_EQ(shown.title.objectText(), "");
    EXPECT_EQ(shown.title.viewText(), kVersion);
    EXPECT_EQ(lockedEntries(shown), before);
}

// The file holds the editor's text with each line end as CR LF and one closing 0x1A byte. It is
// replaced, not appended to: neither "older text" nor the rest of the longer first page is left
// after the short second one.
TEST_F(JobsTest, TheAutoSaveFileIsWrittenAfterEveryConversion) {
    writeFileBytes("page.html", kPage);
    writeFileBytes("auto.txt", "older text");
    autoSaveFileName = "auto.txt";
    MainWindow& shown = convert("page.html");
    EXPECT_EQ(fileBytes("auto.txt"), "One & twothree\r\nfour\r\n\r\n\x1a");
    writeFileBytes("page.html", "second");
    sourceFileName = "page.html";
    shown.startConversion();
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(fileBytes("auto.txt"), "second\r\n\r\n\x1a");
}

// The last byte of the file is not loaded. In the first case that is the final LF; the CR before
// it still counts as a line end, so the text keeps its last "\n". A one-byte file has nothing left
// after this and gets the same status as an empty or missing one.
TEST_F(JobsTest, RawLoadOutcomes) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no such file
        const char* text;
        const char* status;
    };
    const Case cases[] = {
        {"a readable file loses its last byte", "<b>x</b>\r\n<i>y</i>\r\n", "<b>x</b>\n<i>y</i>\n",
         kVersion},
        {"a one-byte file", "x", "", kUnableToOpen},
        {"an empty file", "", "", kUnableToOpen},
        {"a missing file", nullptr, "", kUnableToOpen},
    };
    MainWindow& shown = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink("page.html");
        // An empty string still creates a file, of zero bytes; only nullptr leaves the name
        // missing. The file of the case before is removed first, or the last case would find it.
        if (c.content) writeFileBytes("page.html", c.content);
        shown.editor.appendText("earlier text");
        // Raw load reads the window's own sourceName, unlike the conversion, which starts from the
        // global sourceFileName.
        shown.sourceName = "page.html";
        shown.startRawLoad();
        ASSERT_TRUE(waitForJobs());
        EXPECT_EQ(shown.editor.text(), c.text);
        EXPECT_EQ(shown.title.objectText(), "page.html");
        EXPECT_EQ(shown.title.viewText(), c.status);
        EXPECT_EQ(cursorPosition(shown), 0);
        EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    }
}

// No page.html exists at first, so the conversion fails, but it has already stored the name in
// sourceName. That is why the raw load finds the file once it is written, without being given a
// name.
TEST_F(JobsTest, RawLoadAfterAFailedConversionShowsTheVersionAgain) {
    MainWindow& shown = convert("page.html");
    ASSERT_EQ(shown.title.viewText(), kUnableToOpen);
    writeFileBytes("page.html", "<p>now here</p>\n");
    shown.startRawLoad();
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(shown.editor.text(), "<p>now here</p>");
    EXPECT_EQ(shown.title.viewText(), kVersion);
    // Raw load replaces the status in the title but does not touch convertOk, which keeps the
    // result of the last conversion.
    EXPECT_EQ(shown.convertOk, 0);
}

TEST_F(JobsTest, RawLoadWithoutASourceOnlyChangesTheTitle) {
    MainWindow& shown = open();
    shown.editor.appendText("kept");
    shown.startRawLoad();
    EXPECT_EQ(WindowThreadFn::jobsAlive(), 0u);
    EXPECT_EQ(shown.editor.text(), "kept");
    // The separator is written even when the name before it is empty.
    EXPECT_EQ(shown.title.text(), std::string(" - ") + kVersion);
    EXPECT_EQ(lockedEntries(shown).substr(0, 6), "1000:1");
}

// Boxes of the save job, as "title|text|icon|buttons".
const char kQuestion[] =
    " Tagrinse version 1.15 - HTML Code Scourex| File exists - overwrite ?|query|yes-no";
// This box only informs and has a single button, so the answer given to the spy matters for the
// overwrite question alone.
const char kWriteError[] =
    " Tagrinse version 1.15 - HTML Code Scourex| File creation or File write error.|info|ok";

// Turns each box into one line of text, so that a failed comparison prints readable boxes and
// their order counts. An unexpected icon or button set becomes "other" and matches no expected
// line. The parent is not part of the line; it is checked here and fails the calling test.
std::vector<std::string> describe(const std::vector<ShownBox>& boxes, const MainWindow& owner) {
    std::vector<std::string> described;
    for (const ShownBox& box : boxes) {
        std::string icon = box.icon == QMessageBox::Question      ? "query"
                           : box.icon == QMessageBox::Information ? "info"
                                                                  : "other";
        std::string buttons = box.buttons == (QMessageBox::Yes | QMessageBox::No) ? "yes-no"
                              : box.buttons == QMessageBox::Ok                    ? "ok"
                                                                                  : "other";
        EXPECT_EQ(box.parent, owner.widget());
        described.push_back(box.title.toStdString() + "|" + box.text.toStdString() + "|" + icon +
                            "|" + buttons);
    }
    return described;
}

// An existing file brings the question before the text is looked at: with an empty editor and the
// answer Yes, both boxes appear in that order and "old" survives. A failed save therefore must not
// have emptied the file.
TEST_F(JobsTest, SaveOutcomes) {
    struct Case {
        const char* name;
        const char* outputName;
        const char* existing;  // nullptr: no such file
        const char* text;
        QMessageBox::StandardButton answer;
        // A directory has no bytes to compare, so its case leaves this null and relies on the
        // error box alone.
        const char* written;  // the file afterwards, "<missing>"; nullptr: not read
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"a new file", "out.txt", nullptr, "a\nb", QMessageBox::Yes, "a\r\nb\x1a", {}},
        {"an existing file, answered Yes",
         "out.txt",
         "old",
         "a\nb\n",
         QMessageBox::Yes,
         "a\r\nb\r\n\x1a",
         {kQuestion}},
        {"an existing file, answered No",
         "out.txt",
         "old",
         "a\nb",
         QMessageBox::No,
         "old",
         {kQuestion}},
        {"an empty editor, a new name",
         "out.txt",
         nullptr,
         "",
         QMessageBox::Yes,
         "<missing>",
         {kWriteError}},
        {"an empty editor, answered Yes",
         "out.txt",
         "old",
         "",
         QMessageBox::Yes,
         "old",
         {kQuestion, kWriteError}},
        {"a missing directory",
         "nowhere/out.txt",
         nullptr,
         "a",
         QMessageBox::Yes,
         "<missing>",
         {kWriteError}},
        {"an empty name", "", nullptr, "a", QMessageBox::Yes, "<missing>", {kWriteError}},
        {"a directory", "folder", nullptr, "a", QMessageBox::Yes, nullptr, {kWriteError}},
    };
    ::mkdir("folder", 0755);
    // One window serves all cases, so the loop resets the file and the editor before each save.
    // This also shows that a failed save does not hinder the next one.
    MainWindow& shown = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink("out.txt");
        if (c.existing) writeFileBytes("out.txt", c.existing);
        shown.editor.removeAll();
        shown.editor.appendText(c.text);
        outputFileName = c.outputName;
        // A new spy for each case starts with no boxes and gives that case's answer.
        MessageBoxSpy spy(c.answer);
        startSaveJob(shown);
        ASSERT_TRUE(waitForJobs());
        if (c.written) {
            // With an empty output name there is no file to look up, so the check is that out.txt
            // was not created in its place.
            EXPECT_EQ(fileBytes(*c.outputName ? c.outputName : "out.txt"), c.written);
        }
        EXPECT_EQ(describe(spy.boxes(), shown), c.boxes);
        EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    }
}

// Saving over a file must change its content only. The mode is 0640, the link still points to the
// file, and no helper file stays in either folder.
TEST_F(JobsTest, AReplacedFileKeepsItsPermissionBitsAndItsLinkAndLeavesNothingBeside) {
    struct Case {
        const char* name;
        const char* target;  // the name given
        const char* file;    // the file that gets the text
    };
    const Case cases[] = {
        {"a file", "out.txt", "out.txt"},
        {"a symbolic link", "link.txt", "out.txt"},
        {"a link into a folder", "link.txt", "folder/out.txt"},
    };
    MainWindow& shown = open();
    shown.editor.appendText("new\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a folder of its own, since the listing below must match exactly and
        // would also find files of the case before.
        TempDirectory inner;
        ::mkdir("folder", 0755);
        writeFileBytes(c.file, "old");
        ::chmod(c.file, 0640);
        if (std::string(c.target) != c.file) {
            // The link text is a relative path, which the system resolves from the folder of the
            // link. The link lies in the current folder, so "folder/out.txt" means the same there
            // as in the other calls.
            ASSERT_EQ(::symlink(c.file, c.target), 0);
        }
        outputFileName = c.target;
        MessageBoxSpy spy(QMessageBox::Yes);
        startSaveJob(shown);
        ASSERT_TRUE(waitForJobs());
        EXPECT_EQ(fileBytes(c.file), "new\r\n\x1a");
        EXPECT_EQ(modeOf(c.file), 0640u);
        struct stat link {};
        // lstat looks at the link itself; stat would report the file behind it and could not show
        // that the link had been replaced by a plain file.
        ASSERT_EQ(::lstat(c.target, &link), 0);
        EXPECT_EQ(S_ISLNK(link.st_mode), std::string(c.target) != c.file);
        std::vector<std::string> entries;
        for (const char* folder : {".", "folder"}) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                // Normalizing turns "./out.txt" into "out.txt", the form of the names in the
                // table, while "folder/out.txt" stays as it is.
                entries.push_back(entry.path().lexically_normal().string());
            }
        }
        std::sort(entries.begin(), entries.end());
        std::vector<std::string> expected = {"folder", c.file, c.target};
        // Without a link, target and file are the same entry, and the listing has it once. For the
        // link into the folder the expected list is "folder", "folder/out.txt", "link.txt".
        if (std::string(c.target) == c.file) expected.pop_back();
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries, expected);
    }
}

// A window whose conversion meets an exception in the editor's import.
class FailingImportWindow : public MainWindow {
  public:
    // The base window is built first, so the override takes effect for a conversion started after
    // construction. In the initializer the outer fail is the member and the inner one the
    // parameter. It is a plain function pointer, which suits only lambdas that capture nothing.
    explicit FailingImportWindow(void (*fail)()) : MainWindow(100), fail(fail) {}

  private:
    void importText(const IString&) override { fail(); }
    void (*fail)();
};

// The two cases take different ways: an IAccessError is caught within the conversion and shown
// under its own title, while any other class leaves the job and reaches the window's exception
// handler, whose title has the class name and the error id. The state afterwards must be the same
// for both.
TEST_F(JobsTest, AnExceptionInTheConversionIsShownAndTheMenusAreUnlocked) {
    struct Case {
        const char* name;
        void (*fail)();
        const char* title;
    };
    const Case cases[] = {
        {"an access error: the conversion's box", [] { throw IAccessError("refused", 7); },
         " An exception occurred, exit Tagrinse and email URL info to bugs@tagrinse.example"},
        {"another one escapes the job: the window's box",
         [] { throw IInvalidRequest("refused", 7); }, "Tagrinse : IInvalidRequest:7"},
    };
    writeFileBytes("page.html", kPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves this at 1, so without the reset the check in the second case would
        // prove nothing.
        conversionFailed = 0;
        FailingImportWindow failing(c.fail);
        MessageBoxSpy spy;
        sourceFileName = "page.html";
        failing.startConversion();
        ASSERT_TRUE(waitForJobs());
        ASSERT_EQ(spy.boxes().size(), 1u);
        EXPECT_EQ(spy.boxes()[0].title, c.title);
        EXPECT_EQ(spy.boxes()[0].text, "refused");
        EXPECT_EQ(spy.boxes()[0].parent, failing.widget());
        EXPECT_EQ(conversionFailed.load(), 1);
        // convertOk does not report this failure: it is 1 although the import threw. Only
        // conversionFailed tells of it.
        EXPECT_EQ(failing.convertOk, 1);
        EXPECT_EQ(failing.title.viewText(), kVersion);
        EXPECT_EQ(lockedEntries(failing), lockedEntriesAll(true));
        EXPECT_TRUE(fileExists("__tmp2__"));
    }
}

// Two presses of a job's key reach the window before the first is handled:
// the second is refused as it is delivered, since the first locked the menus.
TEST_F(JobsTest, RapidKeysOfTheJobsStartOneJobAtATime) {
    struct Case {
        const char* name;
        char first, second;
        Qt::KeyboardModifiers firstModifiers, secondModifiers;
        // The expected text is what the first key gives; the second key must have no effect.
        const char* text;
    };
    const char raw[] = "<p>one</p>\n<p>two</p>\n<p>three</p>\n";
    const char converted[] = "one\n\ntwo\n\nthree\n\n\n";
    const Case cases[] = {
        {"Ctrl+R twice", 'r', 'r', Qt::ControlModifier, Qt::ControlModifier, raw},
        {"Alt+R twice", 'r', 'r', Qt::AltModifier, Qt::AltModifier, converted},
        {"Alt+R, Ctrl+R", 'r', 'r', Qt::AltModifier, Qt::ControlModifier, converted},
        {"Ctrl+R, Alt+R", 'r', 'r', Qt::ControlModifier, Qt::AltModifier, raw},
    };
    writeFileBytes("page.html", "<p>one</p>\r\n<p>two</p>\r\n<p>three</p>\r\n");
    // This gives the window a source name, which both keys need in order to start a job.
    MainWindow& shown = convert("page.html");
    // Qt delivers shortcuts only to the active window, so the keys would be lost without the wait
    // that follows.
    QApplication::setActiveWindow(shown.widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.widget()));
    MessageBoxSpy spy;
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QTest::keyClick(shown.editor.widget(), c.first, c.firstModifiers);
            QTest::keyClick(shown.editor.widget(), c.second, c.secondModifiers);
            runEventsFor(0);  // the queued commands
            ASSERT_TRUE(waitForJobs());
            // In the mixed cases the text shows which job ran: if Ctrl+R had also loaded the file
            // after the conversion by Alt+R, the tags would be in the editor.
            EXPECT_EQ(std::string(shown.editor.text().c_str()), c.text);
            EXPECT_EQ(shown.title.viewText(), kVersion);
            EXPECT_EQ(conversionFailed.load(), 0);
            EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
        }
    }
    EXPECT_TRUE(spy.boxes().empty());
}

// Stands in for the chunk allocator of the memory files and refuses every request, whatever its
// size.
void* noMemory(size_t, size_t) {
    return nullptr;
}

// The window path of a conversion that runs out of memory: the window
// exception handler's box, the menus unlocked, conversionFailed set (the next
// command aborts) and the work file left unlocked.
TEST_F(JobsTest, AConversionOutOfMemoryIsShownAndMarksTheFailure) {
    writeFileBytes("page.html", kPage);
    MainWindow& shown = open();
    MessageBoxSpy spy;
    // Set only after the window is built and taken out again before the checks, so the refusal
    // falls on the conversion.
    rt::setChunkAllocator(noMemory);
    sourceFileName = "page.html";
    shown.startConversion();
    ASSERT_TRUE(waitForJobs());
    rt::setChunkAllocator(nullptr);
    ASSERT_EQ(spy.boxes().size(), 1u);
    EXPECT_EQ(spy.boxes()[0].title, "Tagrinse : IOutOfMemory:0");
    EXPECT_EQ(spy.boxes()[0].text, "the conversion ran out of memory");
    EXPECT_EQ(spy.boxes()[0].parent, shown.widget());
    EXPECT_EQ(conversionFailed.load(), 1);
    EXPECT_EQ(shown.editor.text(), "");
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    int workFile = ::open("__tmp2__", O_RDONLY | O_CLOEXEC);
    // The lock belongs to an open file description, so a lock still held through the job's own
    // descriptor would conflict even within this process. LOCK_NB makes that a failure instead of
    // a hang, and a missing file fails as well, because the descriptor is then -1.
    EXPECT_EQ(::flock(workFile, LOCK_EX | LOCK_NB), 0) << "the work file is left unlocked";
    ::close(workFile);
}

TEST_F(JobsTest, AboutAndTheCreditLineWorkWhileAJobRuns) {
    MainWindow& shown = open();
    shown.editor.appendText("x");
    outputFileName = "out.txt";
    MessageBoxSpy spy;
    startSaveJob(shown);
    // The job waits for the main thread to hand it the text.
    ASSERT_EQ(WindowThreadFn::jobsAlive(), 1u);
    // The job is still waiting, so this changes the editor before its text is handed over.
    EXPECT_TRUE(sendCommand(shown, kCommandCreditLine));
    EXPECT_EQ(shown.editor.text(),
              std::string("x\n This Web page was converted to ascii text by\n") + kVersion);
    EXPECT_TRUE(sendCommand(shown, kCommandAbout));
    ASSERT_EQ(spy.boxes().size(), 1u);
    EXPECT_EQ(spy.boxes()[0].text, "\nTagrinse");
    ASSERT_TRUE(waitForJobs());
    // The save has the text of the moment when the main thread serves the job, not of the moment
    // when the job was started: the credit line added in between is in the file.
    EXPECT_EQ(
        fileBytes("out.txt"),
        std::string("x\r\n This Web page was converted to ascii text by\r\n") + kVersion + "\x1a");
}

}  // namespace
