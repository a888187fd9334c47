/*
 * Checks the main window as it stands after construction: title, menus, check marks, focus, size
 * and exception handler. The option flags are globals that the constructor reads, so a test sets
 * them first and builds the window afterwards; changing them later is not covered here. The
 * fixture puts the flags back around each test, because they outlive the windows. One test also
 * lets the constructor start a conversion and waits for its job.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include "app/globals.h"
#include "platform/window/iframe_window.h"
#include "resources/command_ids.h"
#include "resources/menu_100.h"
#include "tests/app/app_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

// The option flags as the program starts.
void resetFlags() {
    // UseUnderscore is the only option that starts switched on.
    NoNL = NoBR = AddUrl = MixUrl = SaveTemp = ToClipboard = UseSaveDir = UseLoadDir = 0;
    UseUnderscore = 1;
    startWithFile = 0;
}

class MainWindowTest : public ::testing::Test {
  protected:
    // Resetting on both sides keeps a test independent of flags set elsewhere and leaves none
    // behind for the tests that follow.
    void SetUp() override { resetFlags(); }
    void TearDown() override { resetFlags(); }
};

TEST_F(MainWindowTest, GlobalsStartWithTheirInitialValues) {
    EXPECT_EQ(UseUnderscore, 1);
    for (int flag : {NoNL, NoBR, AddUrl, MixUrl, SaveTemp, ToClipboard, UseSaveDir, UseLoadDir,
                     startWithFile, conversionFailed.load()}) {
        EXPECT_EQ(flag, 0);
    }
    // The fixture does not reset the values from here on, so a test that changes one has to
    // restore it, or this test depends on the order of the run.
    EXPECT_EQ(Xpoint, 100);
    EXPECT_EQ(Ypoint, 100);
    EXPECT_EQ(Xsize, 500);
    EXPECT_EQ(Ysize, 320);
    for (const IString* name : {&sourceFileName, &autoSaveFileName, &defaultSaveDirectory,
                                &defaultLoadMask, &settingsFileName, &outputFileName}) {
        EXPECT_EQ(*name, "");
    }
    EXPECT_EQ(saveExtension, "txt");
    EXPECT_FALSE(textFont.name().empty());
    EXPECT_GT(textFont.pointSize(), 0u);
}

TEST_F(MainWindowTest, ComesUpWithTitleMenusAndEditor) {
    MainWindow window(100);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.id(), 100u);
    EXPECT_EQ(window.editor.id(), 101u);
    EXPECT_EQ(window.client(), &window.editor);
    // This longer title is there only until a job or a start command writes the shorter version
    // text, which has neither "-3" nor "for OS/2".
    EXPECT_EQ(window.title.text(), " Tagrinse version 1.15-3 - HTML Code Scourex for OS/2");
    EXPECT_EQ(window.widget()->windowTitle(),
              QString(" Tagrinse version 1.15-3 - HTML Code Scourex for OS/2"));
    EXPECT_FALSE(window.widget()->windowIcon().isNull());
    EXPECT_EQ(window.editor.text(), "");
    EXPECT_TRUE(window.editor.isWordWrap());
    EXPECT_EQ(window.sourceName, "");
    EXPECT_EQ(window.infoArea.text(), "");
}

TEST_F(MainWindowTest, OnlyTheItemsThatNeedASourceAreDisabled) {
    MainWindow window(100);
    for (std::size_t i = 0; i < kMenu100.count; ++i) {
        const MenuRow& row = kMenu100.rows[i];
        if (row.kind == MenuRowKind::separator) continue;
        // Relies on the command ids from Save As to Print being consecutive: a new command with an
        // id in this range is expected to start disabled.
        bool needsSource = row.id >= kCommandSaveAs && row.id <= kCommandPrint;
        EXPECT_EQ(window.menuBar.isItemEnabled(row.id), !needsSource) << row.id;
    }
}

TEST_F(MainWindowTest, WithoutSettingsOnlyWordWrapAndUnderscoreAreChecked) {
    MainWindow window(100);
    EXPECT_EQ(checkedItems(window),
              (std::vector<unsigned long>{kCommandWordWrap, kCommandUnderscoreForSpace}));
}

TEST_F(MainWindowTest, OptionFlagsThatAreOnGetTheirCheckMarks) {
    struct Case {
        int* flag;
        int value;
        std::vector<unsigned long> checked;
    };
    // Each case changes one flag from its starting value. For UseUnderscore that means switching
    // it off, which moves the check mark to Leave Space instead of just removing it.
    const Case cases[] = {
        {&NoNL, 1, {kCommandWordWrap, kCommandIgnoreLineEnds, kCommandUnderscoreForSpace}},
        {&NoBR, 1, {kCommandWordWrap, kCommandIgnoreBreaks, kCommandUnderscoreForSpace}},
        {&AddUrl, 1, {kCommandWordWrap, kCommandAddUrls, kCommandUnderscoreForSpace}},
        {&MixUrl, 1, {kCommandWordWrap, kCommandLeaveUrls, kCommandUnderscoreForSpace}},
        {&SaveTemp, 1, {kCommandWordWrap, kCommandUseWorkFile, kCommandUnderscoreForSpace}},
        {&ToClipboard, 1, {kCommandWordWrap, kCommandUseClipboard, kCommandUnderscoreForSpace}},
        {&UseSaveDir, 1, {kCommandWordWrap, kCommandUnderscoreForSpace, kCommandUseSavePath}},
        {&UseLoadDir, 1, {kCommandWordWrap, kCommandUnderscoreForSpace, kCommandUseLoadPath}},
        {&UseUnderscore, 0, {kCommandWordWrap, kCommandLeaveSpace}},
    };
    for (const Case& c : cases) {
        // Undoes the flag of the case before; otherwise the check marks would add up.
        resetFlags();
        *c.flag = c.value;
        MainWindow window(100);
        EXPECT_EQ(checkedItems(window), c.checked) << c.checked[1];
    }
}

// The two line options do not exclude each other. NoBR belongs to Ignore Breaks and NoNL to Ignore
// Line Ends.
TEST_F(MainWindowTest, BothLineOptionsFromTheSettingsAreChecked) {
    NoNL = NoBR = 1;
    MainWindow window(100);
    EXPECT_EQ(checkedItems(window),
              (std::vector<unsigned long>{kCommandWordWrap, kCommandIgnoreBreaks,
                                          kCommandIgnoreLineEnds, kCommandUnderscoreForSpace}));
}

TEST_F(MainWindowTest, TheEditorHasTheFocus) {
    MainWindow window(100);
    QApplication::setActiveWindow(window.widget());
    // Qt reports no focus widget while none of the program's windows is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
    EXPECT_EQ(QApplication::focusWidget(), window.editor.widget());
}

TEST_F(MainWindowTest, WithoutSettingsTheFrameKeepsTheProposedGeometry) {
    MainWindow window(100);
    // Xsize and Ysize have starting values, 500 and 320, but these must not be applied when no
    // settings were read.
    EXPECT_NE(window.size(), ISize(Xsize, Ysize));
}

TEST_F(MainWindowTest, StartingWithAFileConvertsItOnceTheWindowIsComplete) {
    TempDirectory dir;
    writeFileBytes("page.html", "<p>converted");
    startWithFile = 1;
    sourceFileName = "page.html";
    // The constructor itself starts the job. On return the name and title are set and the File
    // menu is locked, but the text arrives only when the main thread handles events in
    // waitForJobs.
    MainWindow window(100);
    EXPECT_EQ(window.sourceName, "page.html");
    EXPECT_EQ(window.title.text(), "page.html -  Tagrinse version 1.15 - HTML Code Scourex");
    EXPECT_FALSE(window.menuBar.isItemEnabled(kFileMenu));
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(window.editor.text(), "converted\n\n");
    EXPECT_TRUE(window.menuBar.isItemEnabled(kCommandPrint));
    // The fixture resets only flags, and another test expects this name to be empty.
    sourceFileName = "";
}

// The handler is registered for all windows but is a member of this one, so the pointer must be
// cleared when the window goes, or it would dangle.
TEST_F(MainWindowTest, InstallsItsExceptionHandlerForItsLifetime) {
    {
        MainWindow window(100);
        EXPECT_EQ(IWindow::exceptionHandler(), &window.exceptionHandler);
    }
    EXPECT_EQ(IWindow::exceptionHandler(), nullptr);
}

}  // namespace
