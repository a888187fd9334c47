// Open File, Save As and Save - No Prompt of the main window.

#include <gtest/gtest.h>

#include <QDir>
#include <optional>
#include <string>

#include "app/globals.h"
#include "app/main_window.h"
#include "resources/command_ids.h"
#include "tests/app/app_test_support.h"
#include "tests/app/window_test_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

// Drives the main window through its open, save and reload commands on real files and compares
// names, menus, editor text and saved bytes. The fixture writes two small pages, converts one so
// that the window has a file shown, and sends commands while a spy answers the file dialog.
// Conversions and saves run as jobs, so the tests call waitForJobs before they read the results.
// Settings and file names are globals, which the tests set directly before the command that uses
// them.
const char kQuestion[] = " File exists - overwrite ?";

class FilesTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        QDir().mkpath("web");
        writeFileBytes("web/one.html", "<b>one</b>");
        writeFileBytes("web/two.html", "<b>two</b>");
    }
    // An absolute path, because names that come back from the file dialog are absolute, while
    // names set directly stay relative.
    std::string here() const { return QDir::currentPath().toStdString(); }
    // Opens the window and converts source in it.
    MainWindow& openWith(const std::string& source) {
        MainWindow& shown = open();
        // startConversion takes no argument, so the global has to name the file before the call.
        sourceFileName = source;
        shown.startConversion();
        EXPECT_TRUE(waitForJobs());
        return shown;
    }
    // Gives the command with the file dialog answered by typed (or
    // cancelled); answers how the dialog opened.
    ShownFileDialog commandWithDialog(MainWindow& shown, unsigned long command,
                                      std::optional<QString> typed) {
        // Installed before the command, since the dialog opens and is answered while sendCommand
        // runs. An empty optional cancels it.
        FileDialogSpy spy(typed);
        EXPECT_TRUE(sendCommand(shown, command));
        EXPECT_EQ(spy.dialogs().size(), 1u);
        // The EXPECT above does not stop the function, so an empty list still has to be handled
        // before the first element is read.
        return spy.dialogs().empty() ? ShownFileDialog() : spy.dialogs()[0];
    }
};

TEST_F(FilesTest, OpenFileStartsAtTheFileShownOrTheLoadMask) {
    struct Case {
        const char* what;
        std::string source;  // converted first; empty: none
        int useLoadDir;
        std::string loadMask;
        std::string directory, filter, field;
    };
    const std::string web = here() + "/web";
    const Case cases[] = {
        {"no file yet", "", 0, "", here(), "*.htm*", ""},
        {"a file open", web + "/one.html", 0, "", web, "", "one.html"},
        {"the load mask wins", web + "/one.html", 1, "web/*.htm*", web, "*.htm*", ""},
        {"an empty load mask", "", 1, "", here(), "", ""},
        {"a mask saved by hand", "", 1, web + "/*.HTML", web, "*.HTML", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& shown = c.source.empty() ? open() : openWith(c.source);
        UseLoadDir = c.useLoadDir;
        defaultLoadMask = c.loadMask;
        // Title, menus and text are recorded before the dialog so that Cancel can be shown to
        // leave them alone.
        std::string title = shown.title.text().bytes();
        std::string menus = lockedEntries(shown);
        std::string text = shown.editor.text().bytes();
        ShownFileDialog seen = commandWithDialog(shown, kCommandOpenFile, std::nullopt);
        EXPECT_FALSE(seen.native);
        EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
        EXPECT_EQ(seen.directory.toStdString(), c.directory);
        EXPECT_EQ(seen.filters.join(" ").toStdString(),
                  c.filter.empty() ? "All Files (*)" : c.filter);
        EXPECT_EQ(seen.field.toStdString(), c.field);
        // Cancel changes nothing and starts nothing.
        EXPECT_EQ(shown.title.text().bytes(), title);
        EXPECT_EQ(lockedEntries(shown), menus);
        EXPECT_EQ(shown.editor.text().bytes(), text);
        EXPECT_EQ(shown.sourceName.bytes(), c.source);
        EXPECT_TRUE(waitForJobs());
        // A new window for the next case; otherwise the cases without a source would still have
        // the previous file shown.
        window.reset();
    }
}

TEST_F(FilesTest, TheChosenFileIsConvertedAndReloadConvertsItAgain) {
    MainWindow& shown = openWith("web/one.html");
    EXPECT_EQ(shown.editor.text(), "one\n\n");
    // The bare name is resolved in the folder the dialog opened in, that of one.html, so it
    // becomes the absolute path below.
    commandWithDialog(shown, kCommandOpenFile, "two.html");
    const std::string two = here() + "/web/two.html";
    // Checked before waiting: the command itself sets the names and the title, while the editor's
    // text arrives with the job.
    EXPECT_EQ(shown.sourceName.bytes(), two);
    EXPECT_EQ(sourceFileName.bytes(), two);
    EXPECT_EQ(shown.title.objectText().bytes(), two);
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(shown.editor.text(), "two\n\n");
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));

    // The file shown, confirmed again, is a new conversion.
    writeFileBytes("web/two.html", "<b>changed</b>");
    ShownFileDialog seen = commandWithDialog(shown, kCommandOpenFile, "two.html");
    EXPECT_EQ(seen.field, "two.html");
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(shown.editor.text(), "changed\n\n");

    // Reload opens no dialog and reads the same file from disk again, so only the new content can
    // produce the new text.
    writeFileBytes("web/two.html", "<b>reloaded</b>");
    EXPECT_TRUE(sendCommand(shown, kCommandReloadSource));
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(shown.editor.text(), "reloaded\n\n");
}

TEST_F(FilesTest, SaveAsOffersTheProposalAndSavesUnderTheConfirmedName) {
    MainWindow& shown = openWith("web/one.html");
    UseSaveDir = 0;
    MessageBoxSpy boxes(QMessageBox::Yes);
    ShownFileDialog seen = commandWithDialog(shown, kCommandSaveAs, "chosen.txt");
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    // The dialog must not ask about overwriting, because the save job does so itself and the user
    // would be asked twice.
    EXPECT_FALSE(seen.confirmsOverwrite);
    EXPECT_EQ(seen.defaultSuffix, "");
    EXPECT_EQ(seen.directory.toStdString(), here() + "/web");
    // The proposal is the source's name with its extension replaced: one.html gives one.txt in the
    // same folder.
    EXPECT_EQ(seen.field, "one.txt");
    EXPECT_EQ(outputFileName.bytes(), here() + "/web/chosen.txt");
    ASSERT_TRUE(waitForJobs());
    // Each "\n" of the editor is written as "\r\n", and a byte 0x1a closes the file.
    EXPECT_EQ(fileBytes("web/chosen.txt"), "one\r\n\r\n\x1a");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
}

TEST_F(FilesTest, AMarkedLineNamesTheFileAndAnExistingOneIsAskedAboutOnce) {
    MainWindow& shown = openWith("web/one.html");
    shown.editor.removeAll();
    shown.editor.appendText("Chapter 3: Results\nmore");
    // The first line has 18 characters, so the range stops at the line break. Its two spaces and
    // the colon each become an underscore in the proposed name.
    shown.editor.selectRange(IRange(0, 18));
    MessageBoxSpy boxes(QMessageBox::Yes);
    ShownFileDialog seen = commandWithDialog(shown, kCommandSaveAs, "Chapter_3__Results");
    EXPECT_EQ(seen.field, "Chapter_3__Results");
    EXPECT_EQ(seen.directory.toStdString(), here()) << "a name without a folder";
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(fileBytes("Chapter_3__Results"), "Chapter 3: Results\r\nmore\x1a");
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_TRUE(waitForJobs());
    seen = commandWithDialog(shown, kCommandSaveAs, "Chapter_3__Results");
    ASSERT_TRUE(waitForJobs());
    ASSERT_EQ(boxes.boxes().size(), 1u) << "the save job's question alone";
    EXPECT_EQ(boxes.boxes()[0].text, kQuestion);
}

TEST_F(FilesTest, ACancelledSaveAsUnlocksAndSaveNoPromptProposesAfresh) {
    MainWindow& shown = openWith("web/one.html");
    // A name no proposal would yield here, so finding it after Cancel shows that the global was
    // left alone.
    outputFileName = "earlier.txt";
    commandWithDialog(shown, kCommandSaveAs, std::nullopt);
    EXPECT_EQ(outputFileName, "earlier.txt");
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    EXPECT_FALSE(fileExists("web/one.txt"));

    EXPECT_TRUE(sendCommand(shown, kCommandSaveNoPrompt));
    // The proposal comes from the source again, not from "earlier.txt", and stays relative because
    // the source name is.
    EXPECT_EQ(outputFileName, "web/one.txt");
    ASSERT_TRUE(waitForJobs());
    EXPECT_EQ(fileBytes("web/one.txt"), "one\r\n\r\n\x1a");
    EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
}

TEST_F(FilesTest, SaveNoPromptGoesIntoTheSaveFolderAndAsksBeforeReplacing) {
    MainWindow& shown = openWith("web/one.html");
    QDir().mkpath("out");
    UseSaveDir = 1;
    defaultSaveDirectory = "out/";
    {
        // This spy ends with the block, so the second save is counted by a spy of its own. It
        // would answer No, so the written file also shows that nothing was asked.
        MessageBoxSpy boxes(QMessageBox::No);
        EXPECT_TRUE(sendCommand(shown, kCommandSaveNoPrompt));
        ASSERT_TRUE(waitForJobs());
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(fileBytes("out/one.txt"), "one\r\n\r\n\x1a");
    }
    // Differs from what a save would write, so finding it unchanged proves that No was obeyed.
    writeFileBytes("out/one.txt", "kept");
    MessageBoxSpy boxes(QMessageBox::No);
    EXPECT_TRUE(sendCommand(shown, kCommandSaveNoPrompt));
    ASSERT_TRUE(waitForJobs());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, kQuestion);
    EXPECT_EQ(fileBytes("out/one.txt"), "kept");
}

TEST_F(FilesTest, SaveNoPromptReportsNamesThatCannotBeWrittenAndWritesNothing) {
    struct Case {
        const char* what;
        std::string directory;
        std::string text;
    };
    // 300 characters exceed the 255 bytes that Linux file systems commonly allow for one name. The
    // last case has a writable folder and fails only because there is no text.
    const Case cases[] = {
        {"a folder that does not exist", "missing/", "text"},
        {"a name longer than the file system takes", std::string(300, 'n') + "/", "text"},
        {"an empty editor", "", ""},
    };
    MainWindow& shown = openWith("web/one.html");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a folder the save goes next to the source, to web/one.txt, which is why that
        // name is checked after the loop.
        UseSaveDir = c.directory.empty() ? 0 : 1;
        defaultSaveDirectory = c.directory;
        shown.editor.removeAll();
        shown.editor.appendText(c.text.c_str());
        MessageBoxSpy boxes;
        EXPECT_TRUE(sendCommand(shown, kCommandSaveNoPrompt));
        ASSERT_TRUE(waitForJobs());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, " File creation or File write error.");
        EXPECT_EQ(lockedEntries(shown), lockedEntriesAll(true));
    }
    EXPECT_FALSE(fileExists("web/one.txt"));
    // A missing folder is reported, not created.
    EXPECT_FALSE(fileExists("missing"));
}

}  // namespace
