// The main window's commands: option items, word wrap, editing, printing, the
// credit line, About and the Edit menu refresh.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/main_window.h"
#include "resources/command_ids.h"
#include "resources/menu_100.h"
#include "tests/app/app_test_support.h"
#include "tests/app/window_test_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

// Written out here instead of being read through resourceString, so a change to string 1040 or
// 2009 shows up as a failed test.
const char kVersion[] = " Tagrinse version 1.15 - HTML Code Scourex";
const char kCredit[] = "\n This Web page was converted to ascii text by\n";

using CommandsTest = WindowTest;

// Every entry's enabled and checked state, the flags and the title.
std::string windowState(const MainWindow& window) {
    std::string state;
    for (std::size_t i = 0; i < kMenu100.count; ++i) {
        const MenuRow& row = kMenu100.rows[i];
        if (row.kind == MenuRowKind::separator) continue;
        // An enabled, unmarked entry 1000 adds "1000e ", an enabled and marked entry 1022 adds
        // "1022ec ".
        state += std::to_string(row.id) + (window.menuBar.isItemEnabled(row.id) ? "e" : "d") +
                 (window.menuBar.isItemChecked(row.id) ? "c " : " ");
    }
    for (int flag : {NoNL, NoBR, AddUrl, MixUrl, SaveTemp, ToClipboard, UseUnderscore, UseSaveDir,
                     UseLoadDir}) {
        state += std::to_string(flag);
    }
    return state + " " + window.title.text().c_str();
}

TEST_F(CommandsTest, PlainTogglesMoveTheirMarkAndTheirFlagTogether) {
    struct Case {
        unsigned long item;
        // A reference, so the checks below read the global's value after the command, not the
        // value it had when the case was built.
        int& flag;
    };
    const Case cases[] = {{kCommandAddUrls, AddUrl},           {kCommandLeaveUrls, MixUrl},
                          {kCommandUseClipboard, ToClipboard}, {kCommandUseWorkFile, SaveTemp},
                          {kCommandUseSavePath, UseSaveDir},   {kCommandUseLoadPath, UseLoadDir}};
    MainWindow& shown = open();
    // The marks of a window opened on the reset globals. The second command of a case leads back
    // to them, so the cases can share one window.
    const std::vector<unsigned long> initial = {kCommandWordWrap, kCommandUnderscoreForSpace};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(sendCommand(shown, c.item));
        std::vector<unsigned long> marked = initial;
        marked.push_back(c.item);
        // checkedItems answers in menu order. Sorting by id gives the same order for these six
        // items, though not for the Strip Options items, whose ids 1063 and 1064 stand before 1054
        // in the menu.
        std::sort(marked.begin(), marked.end());
        EXPECT_EQ(checkedItems(shown), marked);
        EXPECT_EQ(c.flag, 1);
        EXPECT_TRUE(sendCommand(shown, c.item));
        EXPECT_EQ(checkedItems(shown), initial);
        EXPECT_EQ(c.flag, 0);
    }
}

// Either item flips the pair, whichever one is marked. From UseUnderscore 0, choosing the already
// marked Leave Space sets the flag to 1 and moves the mark to Replace Space.
TEST_F(CommandsTest, TheUnderscorePairAlwaysEndsWithOneMark) {
    struct Case {
        int before;  // UseUnderscore at start: 1 marks Replace Space, 0 Leave Space
        unsigned long chosen;
        int after;
        std::vector<unsigned long> checked;
    };
    const Case cases[] = {
        {0, kCommandLeaveSpace, 1, {kCommandWordWrap, kCommandUnderscoreForSpace}},
        {1, kCommandLeaveSpace, 0, {kCommandWordWrap, kCommandLeaveSpace}},
        {1, kCommandUnderscoreForSpace, 0, {kCommandWordWrap, kCommandLeaveSpace}},
        {0, kCommandUnderscoreForSpace, 1, {kCommandWordWrap, kCommandUnderscoreForSpace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosen) + " from " + std::to_string(c.before));
        // Set before open, because the window derives its marks from the flags when it is built.
        UseUnderscore = c.before;
        MainWindow& shown = open();
        EXPECT_TRUE(sendCommand(shown, c.chosen));
        EXPECT_EQ(UseUnderscore, c.after);
        EXPECT_EQ(checkedItems(shown), c.checked);
        // Ends this window so that the next round's open builds one from the new flag; shown must
        // not be used after it.
        window.reset();
    }
}

// Choosing an option flips its own flag, and turning it on clears the other one if that is set.
// From NoBR 0 and NoNL 1, kCommandIgnoreBreaks gives 1 and 0. If both start at 1, the same command
// just turns its own flag off and leaves 0 and 1.
TEST_F(CommandsTest, TheLineOptionsAreNeverBothTurnedOn) {
    struct Case {
        int noBR, noNL;        // the flags (and marks) at start
        bool markLineEndOnly;  // Ignore cr-lf marked although NoNL is 0
        unsigned long chosen;
        int afterBR, afterNL;
        std::vector<unsigned long> checked;
    };
    const Case cases[] = {
        {0,
         0,
         false,
         kCommandIgnoreBreaks,
         1,
         0,
         {kCommandWordWrap, kCommandIgnoreBreaks, kCommandUnderscoreForSpace}},
        {1, 0, false, kCommandIgnoreBreaks, 0, 0, {kCommandWordWrap, kCommandUnderscoreForSpace}},
        {0,
         1,
         false,
         kCommandIgnoreBreaks,
         1,
         0,
         {kCommandWordWrap, kCommandIgnoreBreaks, kCommandUnderscoreForSpace}},
        {0,
         0,
         false,
         kCommandIgnoreLineEnds,
         0,
         1,
         {kCommandWordWrap, kCommandIgnoreLineEnds, kCommandUnderscoreForSpace}},
        {0, 1, false, kCommandIgnoreLineEnds, 0, 0, {kCommandWordWrap, kCommandUnderscoreForSpace}},
        {1,
         0,
         false,
         kCommandIgnoreLineEnds,
         0,
         1,
         {kCommandWordWrap, kCommandIgnoreLineEnds, kCommandUnderscoreForSpace}},
        {1,
         1,
         false,
         kCommandIgnoreBreaks,
         0,
         1,
         {kCommandWordWrap, kCommandIgnoreLineEnds, kCommandUnderscoreForSpace}},
        // The other option's flag decides, not its mark.
        {0,
         0,
         true,
         kCommandIgnoreBreaks,
         1,
         0,
         {kCommandWordWrap, kCommandIgnoreBreaks, kCommandIgnoreLineEnds,
          kCommandUnderscoreForSpace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosen) + " from " + std::to_string(c.noBR) +
                     std::to_string(c.noNL) + (c.markLineEndOnly ? " mark only" : ""));
        NoBR = c.noBR;
        NoNL = c.noNL;
        MainWindow& shown = open();
        // The mark goes on after open, so it has no flag behind it. NoNL is 0, so the command
        // finds nothing to turn off and the stray mark stays in the expected list.
        if (c.markLineEndOnly) shown.menuBar.checkItem(kCommandIgnoreLineEnds);
        EXPECT_TRUE(sendCommand(shown, c.chosen));
        EXPECT_EQ(NoBR, c.afterBR);
        EXPECT_EQ(NoNL, c.afterNL);
        EXPECT_EQ(checkedItems(shown), c.checked);
        window.reset();
    }
}

TEST_F(CommandsTest, WordWrapFollowsItsMark) {
    MainWindow& shown = open();
    for (bool wraps : {false, true, false}) {
        EXPECT_TRUE(sendCommand(shown, kCommandWordWrap));
        EXPECT_EQ(shown.menuBar.isItemChecked(kCommandWordWrap), wraps);
        EXPECT_EQ(shown.editor.isWordWrap(), wraps);
    }
    EXPECT_EQ(NoNL + NoBR + AddUrl + MixUrl + SaveTemp + ToClipboard + UseSaveDir + UseLoadDir, 0);
}

// The Edit menu is brought up to date when it is about to open: Copy and Cut need a selection,
// Paste needs text on the clipboard. Selecting all of an empty text selects nothing, so the last
// case expects Copy and Cut off.
TEST_F(CommandsTest, TheEditMenuOffersCopyCutAndPasteOnlyWhenTheyCanWork) {
    struct Case {
        const char* text;
        bool selectAll;
        const char* clipboard;  // nullptr: no text on the clipboard
        bool copyAndCut, paste;
    };
    const Case cases[] = {
        {"some text", true, "x", true, true},
        {"some text", false, "x", false, true},
        {"some text", true, nullptr, true, false},
        {"", true, nullptr, false, false},
    };
    MainWindow& shown = open();
    // Positions on the menu bar follow the level 0 rows of menu 100: File 0, Edit 1, Options 2.
    QMenu* edit = static_cast<QMainWindow*>(shown.widget())->menuBar()->actions().at(1)->menu();
    QMenu* options = static_cast<QMainWindow*>(shown.widget())->menuBar()->actions().at(2)->menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.selectAll ? " selected" : "") +
                     (c.clipboard ? " with clipboard" : ""));
        shown.editor.removeAll();
        shown.editor.appendText(c.text);
        if (c.selectAll) {
            EXPECT_TRUE(sendCommand(shown, kCommandSelectAll));
        }
        if (c.clipboard) {
            QGuiApplication::clipboard()->setText(c.clipboard);
        } else {
            QGuiApplication::clipboard()->clear();
        }
        // Turned off by hand so that the checks below can show that the refresh leaves these two
        // entries alone.
        shown.menuBar.disableItem(kCommandSelectAll).disableItem(kCommandUndo);
        // Emitting the signal stands for opening the menu, without a popup. Options goes first to
        // show that its opening does not refresh Copy, which is still enabled from the start or
        // from the end of the previous round.
        emit options->aboutToShow();
        EXPECT_EQ(shown.menuBar.isItemEnabled(kCommandCopy), true);
        emit edit->aboutToShow();
        EXPECT_EQ(shown.menuBar.isItemEnabled(kCommandCopy), c.copyAndCut);
        EXPECT_EQ(shown.menuBar.isItemEnabled(kCommandCut), c.copyAndCut);
        EXPECT_EQ(shown.menuBar.isItemEnabled(kCommandPaste), c.paste);
        EXPECT_FALSE(shown.menuBar.isItemEnabled(kCommandSelectAll));
        EXPECT_FALSE(shown.menuBar.isItemEnabled(kCommandUndo));
        for (unsigned long item :
             {kCommandCopy, kCommandCut, kCommandPaste, kCommandSelectAll, kCommandUndo})
            shown.menuBar.enableItem(item);
    }
}

TEST_F(CommandsTest, PasteEnablesSaveAsAlone) {
    MainWindow& shown = open();
    QGuiApplication::clipboard()->setText("pasted");
    EXPECT_TRUE(sendCommand(shown, kCommandPaste));
    EXPECT_EQ(shown.editor.text(), "pasted");
    EXPECT_EQ(lockedEntries(shown),
              "1000:1 1010:1 1020:1 1001:1 1004:1 1005:0 1006:0 1007:0 1008:0");
}

TEST_F(CommandsTest, CopyCutSelectAllAndUndoReachTheEditor) {
    MainWindow& shown = open();
    shown.editor.appendText("one\ntwo");
    EXPECT_TRUE(sendCommand(shown, kCommandSelectAll));
    EXPECT_EQ(shown.editor.selectedText(), "one\ntwo");
    EXPECT_TRUE(sendCommand(shown, kCommandCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\ntwo");
    // Cut works on the selection made above, so Copy must have left it in place; Undo then takes
    // the cut back.
    EXPECT_TRUE(sendCommand(shown, kCommandCut));
    EXPECT_EQ(shown.editor.text(), "");
    EXPECT_TRUE(sendCommand(shown, kCommandUndo));
    EXPECT_EQ(shown.editor.text(), "one\ntwo");
}

TEST_F(CommandsTest, CopyWithoutASelectionIsShownByTheWindowExceptionHandler) {
    MainWindow& shown = open();
    MessageBoxSpy spy;
    // Copy raises IInvalidRequest here. The window's handler turns it into a message box and
    // counts it as handled, so the answer is still true.
    EXPECT_TRUE(sendCommand(shown, kCommandCopy));
    ASSERT_EQ(spy.boxes().size(), 1u);
    EXPECT_EQ(spy.boxes()[0].title, "Tagrinse : IInvalidRequest:0");
    EXPECT_EQ(spy.boxes()[0].text, "copy: no text is selected");
}

TEST_F(CommandsTest, TheCreditLineIsAppendedEachTimeWithoutMovingTheCursor) {
    MainWindow& shown = open();
    shown.editor.appendText("text");
    shown.editor.moveCursorToLine(0);
    EXPECT_TRUE(sendCommand(shown, kCommandCreditLine));
    EXPECT_TRUE(sendCommand(shown, kCommandCreditLine));
    // The first part begins and ends with a line feed, so the credit starts on a new line after
    // "text" and the version follows on the next.
    std::string credit = std::string(kCredit) + kVersion;
    EXPECT_EQ(shown.editor.text(), "text" + credit + credit);
    EXPECT_EQ(cursorPosition(shown), 0);
}

TEST_F(CommandsTest, AboutShowsTheProgramsNameInAnInformationBox) {
    MainWindow& shown = open();
    MessageBoxSpy spy;
    EXPECT_TRUE(sendCommand(shown, kCommandAbout));
    ASSERT_EQ(spy.boxes().size(), 1u);
    EXPECT_EQ(spy.boxes()[0].title, kVersion);
    EXPECT_EQ(spy.boxes()[0].text, "\nTagrinse");
    EXPECT_EQ(spy.boxes()[0].icon, QMessageBox::Information);
    EXPECT_EQ(spy.boxes()[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(spy.boxes()[0].parent, shown.widget());
}

TEST_F(CommandsTest, SaveSettingsWritesTheSettingsFile) {
    MainWindow& shown = open();
    // Makes sure the file found below comes from this command and not from an earlier step.
    ASSERT_FALSE(fileExists("TAGRNS.INI"));
    EXPECT_TRUE(sendCommand(shown, kCommandSaveSettings));
    EXPECT_TRUE(fileExists("TAGRNS.INI"));
}

TEST_F(CommandsTest, CommandsNotCarriedOutHereAnswerFalseAndChangeNothing) {
    // The Exit and About entries are absent because their ids, 1030 and 1040, are also commands.
    const unsigned long ids[] = {kCommandCtrlBackslash,
                                 kFileMenu,
                                 kEditMenu,
                                 kDisplayOptionsMenu,
                                 kOptionsMenu,
                                 kUrlSettingsMenu,
                                 kExternalEditorMenu,
                                 kFilenameSettingsMenu,
                                 kStripOptionsMenu,
                                 0};
    MainWindow& shown = open();
    shown.editor.appendText("text");
    std::string before = windowState(shown);
    for (unsigned long id : ids) {
        SCOPED_TRACE(id);
        MessageBoxSpy spy;
        EXPECT_FALSE(sendCommand(shown, id));
        // Gives work that was posted and not done at once a chance to show before the state is
        // compared.
        runEventsFor(20);
        EXPECT_EQ(windowState(shown), before);
        EXPECT_EQ(shown.editor.text(), "text");
        EXPECT_TRUE(spy.boxes().empty());
        EXPECT_FALSE(fileExists("TAGRNS.INI"));
    }
}

// A stand-in spooler on PATH that keeps what it is given.
class PrintTest : public CommandsTest {
  protected:
    void SetUp() override {
        // The base goes first: the relative paths below must land in the fixture's directory, the
        // one dir.path() names when PATH is set.
        CommandsTest::SetUp();
        const char* path = std::getenv("PATH");
        // Copied into a string, since the pointer from getenv may go stale once setenv changes
        // PATH; a null result must not reach std::string's constructor.
        savedPath = path ? path : "";
        ::mkdir("spool", 0755);
        // The script stores its input next to itself: $0 is its own path, so the text ends up in
        // spool/lp.printed. cat has a full path because PATH will hold the spool directory alone.
        writeFileBytes("spool/lp", "#!/bin/sh\n/bin/cat >\"$0.printed\"\n");
        ::chmod("spool/lp", 0755);
        ::setenv("PATH", (dir.path() + "/spool").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        CommandsTest::TearDown();
    }
    std::string savedPath;
};

TEST_F(PrintTest, TheTextGoesToTheSpoolerInUtf8WithCrLfAndNoEndByte) {
    MainWindow& shown = open();
    // Code page 437: 0x81 is u with diaeresis, 0x14 the pilcrow glyph.
    shown.editor.appendText(
        "a\x81\n\x14"
        "b\n");
    EXPECT_TRUE(sendCommand(shown, kCommandPrint));
    // 0x81 becomes U+00FC, c3 bc in UTF-8, and 0x14 becomes U+00B6, c2 b6; a line feed becomes CR
    // LF. The literals are split before b because b is a hex digit and would join the escape. The
    // file is read without waiting, so printing must be finished when the command returns.
    EXPECT_EQ(fileBytes("spool/lp.printed"),
              "a\xc3\xbc\r\n\xc2\xb6"
              "b\r\n");
    // Printing ends with the lock's entries enabled, even in a window into which no file was
    // loaded.
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    EXPECT_FALSE(fileExists("PRN"));
}

TEST_F(PrintTest, NothingIsPrintedForAnEmptyTextOrWithoutASpooler) {
    MainWindow& shown = open();
    EXPECT_TRUE(sendCommand(shown, kCommandPrint));
    EXPECT_FALSE(fileExists("spool/lp.printed"));
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));

    ::setenv("PATH", (dir.path() + "/nowhere").c_str(), 1);
    shown.editor.appendText("text");
    // The first print left the entries on, so one is turned off to show that a print without a
    // spooler switches it on again.
    shown.menuBar.disableItem(kCommandReloadSource);
    MessageBoxSpy spy;
    EXPECT_TRUE(sendCommand(shown, kCommandPrint));
    EXPECT_TRUE(spy.boxes().empty());
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    EXPECT_FALSE(fileExists("PRN"));
}

}  // namespace
