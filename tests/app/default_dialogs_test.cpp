// The dialogs of the default save and load folders and the output extension.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "app/globals.h"
#include "app/main_window.h"
#include "resources/command_ids.h"
#include "tests/app/app_test_support.h"
#include "tests/app/window_test_fixture.h"
#include "tests/window/qt_test_support.h"

namespace {

using DefaultDialogsTest = WindowTest;

// How the user ends the dialog.
enum class Ending { ok, enter, cancel, escape, close };

// What the dialog displayed when it opened, before runDialog typed or pressed anything. It stays
// at its defaults if the spy never reaches the entry field.
struct Shown {
    QString title, label, entry;
    bool entryHasFocus = false;
};

// sendEvent delivers the key before it returns and takes no ownership, so the event can live on
// the stack.
void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Gives command; in its dialog types typed over the entry (unless null)
// and ends it as ending says.
Shown runDialog(MainWindow& shown, unsigned long command, const char* typed, Ending ending) {
    Shown seen;
    // The spy has to exist before the command is sent: the callback fills seen by reference and
    // ends the dialog while sendCommand is still running.
    ModalDialogSpy spy([&](QWidget* dialog) {
        auto* entry = dialog->findChild<QLineEdit*>("5635");
        // ASSERT_NE needs a function returning void, which the lambda is and runDialog is not. On
        // failure it leaves only the callback.
        ASSERT_NE(entry, nullptr);
        // Read before setText below, which would replace the text the dialog opened with.
        seen = {dialog->windowTitle(), dialog->findChild<QLabel*>("5636")->text(), entry->text(),
                dialog->focusWidget() == entry};
        // Null leaves the entry as it opened, which differs from typing an empty string. The bytes
        // are decoded as UTF-8, so accented letters reach the field as single characters.
        if (typed) entry->setText(QString::fromUtf8(typed));
        switch (ending) {
            case Ending::ok:
                dialog->findChild<QPushButton*>("1")->click();
                return;
            case Ending::enter:
                press(entry, Qt::Key_Return);
                return;
            case Ending::cancel:
                dialog->findChild<QPushButton*>("2")->click();
                return;
            case Ending::escape:
                press(entry, Qt::Key_Escape);
                return;
            case Ending::close:
                dialog->close();
                return;
        }
    });
    EXPECT_TRUE(sendCommand(shown, command));
    // Exactly one dialog: a command that opened none, or a second one, fails here.
    EXPECT_EQ(spy.seen(), 1);
    return seen;
}

TEST_F(DefaultDialogsTest, TheSavePathIsNormalisedOnOkAndKeptOnCancel) {
    struct Case {
        const char* what;
        std::string before;
        const char* typed;
        Ending ending;
        std::string after;
    };
    // Trailing blanks go first, then trailing slashes, then one slash is added: "/new//  " becomes
    // "/new//", "/new" and finally "/new/". Blanks alone shrink to nothing and end as "/". The
    // three ways of not confirming keep the old value although the entry was edited.
    const Case cases[] = {
        {"OK without editing", "/out/", nullptr, Ending::ok, "/out/"},
        {"an empty value becomes the root", "", nullptr, Ending::ok, "/"},
        {"Enter is OK", "/out/", "/new//  ", Ending::enter, "/new/"},
        {"blanks only", "/out/", "   ", Ending::ok, "/"},
        {"accented letters", "", "/home/j\xc3\xb6rg/sp\xc3\xa4ter", Ending::ok,
         "/home/j\xc3\xb6rg/sp\xc3\xa4ter/"},
        {"Cancel after editing", "/out/", "/elsewhere", Ending::cancel, "/out/"},
        {"Escape after editing", "/out/", "/elsewhere", Ending::escape, "/out/"},
        {"closed after editing", "/out/", "/elsewhere", Ending::close, "/out/"},
    };
    MainWindow& shown = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the global itself, so the shared window carries nothing from one case to
        // the next.
        defaultSaveDirectory = c.before;
        Shown seen = runDialog(shown, kCommandEnterSavePath, c.typed, c.ending);
        EXPECT_EQ(seen.title, "Default Directory Dialog");
        EXPECT_EQ(seen.label, "Default Directory:");
        EXPECT_EQ(seen.entry.toStdString(), c.before);
        EXPECT_TRUE(seen.entryHasFocus);
        EXPECT_EQ(defaultSaveDirectory.bytes(), c.after);
    }
}

TEST_F(DefaultDialogsTest, TheLoadPathShowsTheMasksFolderAndStoresAMask) {
    struct Case {
        std::string mask;
        std::string shownEntry;
        const char* typed;
        Ending ending;
        std::string after;
    };
    const Case cases[] = {
        {"/web/*.htm*", "/web/", nullptr, Ending::ok, "/web/*.htm*"},
        {"/web/*.htm*", "/web/", "/pages", Ending::enter, "/pages/*.htm*"},
        {"/web/*.HTML", "/web/*.HTML", nullptr, Ending::ok, "/web/*.HTML/*.htm*"},
        {"", "", nullptr, Ending::ok, "/*.htm*"},
        {"/web/*.htm*", "/web/", "/pages", Ending::cancel, "/web/*.htm*"},
    };
    MainWindow& shown = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        defaultLoadMask = c.mask;
        Shown seen = runDialog(shown, kCommandEnterLoadPath, c.typed, c.ending);
        EXPECT_EQ(seen.title, "Default Directory Dialog");
        EXPECT_EQ(seen.entry.toStdString(), c.shownEntry);
        EXPECT_EQ(defaultLoadMask.bytes(), c.after);
    }
}

TEST_F(DefaultDialogsTest, TheExtensionKeepsLeadingBlanksAndMayBecomeEmpty) {
    struct Case {
        const char* typed;
        Ending ending;
        std::string after;
    };
    // These cases build on each other and depend on their order: the value runs from "txt" to "
    // txt", to empty, to ".doc", and the cancelled "doc" leaves ".doc".
    const Case cases[] = {
        {nullptr, Ending::ok, "txt"}, {" txt ", Ending::ok, " txt"},   {"   ", Ending::enter, ""},
        {".doc", Ending::ok, ".doc"}, {"doc", Ending::cancel, ".doc"},
    };
    MainWindow& shown = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "unedited");
        // Copied before the dialog runs, because OK replaces the global and the entry must be
        // compared with the earlier value.
        std::string before = saveExtension.bytes();
        Shown seen = runDialog(shown, kCommandEnterSaveExtension, c.typed, c.ending);
        EXPECT_EQ(seen.title, "Default File Extent Dialog");
        EXPECT_EQ(seen.label, "Default Extent:");
        EXPECT_EQ(seen.entry.toStdString(), before);
        EXPECT_TRUE(seen.entryHasFocus);
        EXPECT_EQ(saveExtension.bytes(), c.after);
    }
}

}  // namespace
