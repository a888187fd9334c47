// The file dialog: where it starts for an initial name, and what it answers.

#include "platform/window/ifile_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <string>

#include "platform/window/iwindow.h"
#include "platform/window/qt/file_dialog_start.h"
#include "platform/window/qt/qt_application.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

// dir is a member, so the temporary directory exists before SetUp writes its relative paths, and
// here() is compared with dir.path() in the last test. PAGE.HTML is in upper case so that the
// pattern "*.htm*" finds it only when case is ignored.
class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApplication();  // before the spies' timers
        QDir().mkpath("web/sub");
        writeFileBytes("web/PAGE.HTML", "<p>x");
        writeFileBytes("web/other.txt", "x");
    }
    QString here() const { return QDir::currentPath(); }
    TempDirectory dir;
};

TEST_F(FileDialogTest, StartFollowsTheInitialNameAndTheMode) {
    struct Case {
        QString name;
        bool open;
        QString directory, filter, field;
    };
    const QString web = here() + "/web";
    const Case cases[] = {
        {"*.htm*", true, here(), "*.htm*", ""},
        {"web/*.htm*", true, web, "*.htm*", ""},
        {here() + "/web/*.htm*", true, web, "*.htm*", ""},
        {"missing/*.htm*", true, here(), "*.htm*", ""},
        {"web/page?.htm", true, web, "page?.htm", ""},
        {"web/[ab].htm", true, web, "[ab].htm", ""},
        {"", true, here(), "", ""},
        {"web/PAGE.HTML", true, web, "", "PAGE.HTML"},
        {"PAGE.HTML", true, here(), "", "PAGE.HTML"},
        {"web/PAGE.txt", false, web, "", "PAGE.txt"},
        {"web/*x*.txt", false, web, "", "*x*.txt"},
        {"missing/PAGE.txt", false, here(), "", "PAGE.txt"},
        {"/", false, "/", "", ""},
        {"E:page.txt", false, here(), "", "E:page.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        FileDialogStart start = fileDialogStart(c.name, c.open);
        EXPECT_EQ(start.directory, c.directory);
        EXPECT_EQ(start.nameFilter, c.filter);
        EXPECT_EQ(start.fileName, c.field);
    }
}

// Runs a file dialog; the user confirms typed (or cancels without it).
IFileDialog runDialog(const IFileDialog::Settings& settings, std::optional<QString> typed,
                      ShownFileDialog& seen) {
    // The spy must stand before the dialog is built, because the constructor itself runs the
    // dialog to its answer.
    FileDialogSpy spy(typed);
    IFileDialog dialog(IWindow::desktopWindow(), nullptr, settings);
    // An EXPECT and not an ASSERT, since ASSERT returns without a value and this function must
    // return the dialog. The check for empty below therefore has to guard the index.
    EXPECT_EQ(spy.dialogs().size(), 1u);
    if (!spy.dialogs().empty()) seen = spy.dialogs()[0];
    return dialog;
}

TEST_F(FileDialogTest, OpenWithAPatternFiltersRegardlessOfCaseAndAnswersTheFullPath) {
    ShownFileDialog seen;
    IFileDialog::Settings settings;
    settings.setFileName("web/*.htm*");
    IFileDialog dialog = runDialog(settings, "PAGE.HTML", seen);
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.directory, here() + "/web");
    EXPECT_EQ(seen.filters, QStringList{"*.htm*"});
    EXPECT_EQ(seen.field, "");
    EXPECT_TRUE(dialog.pressedOK());
    EXPECT_EQ(dialog.returnCode(), 0u);
    // Only "PAGE.HTML" was typed; the answer joins it to the directory the dialog stood in.
    EXPECT_EQ(dialog.fileName(0), (here() + "/web/PAGE.HTML").toStdString());
    // One file was chosen, so index 1 is past the end and answers an empty string instead of
    // failing.
    EXPECT_EQ(dialog.fileName(1), "");
}

TEST_F(FileDialogTest, ThePatternShowsUpperCaseNamesAndHidesOthers) {
    IFileDialog::Settings settings;
    settings.setFileName("web/*.htm*");
    QStringList shown;
    // This callback works inside the modal dialog, so it reads the rows while the dialog is still
    // open and must end it itself.
    ModalDialogSpy spy([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // "listView" is the object name inside Qt's own dialog. A native dialog has no such child,
        // so this depends on the dialog not being native.
        auto* view = dialog->findChild<QAbstractItemView*>("listView");
        QAbstractItemModel* model = view->model();
        // QFileSystemModel reads directories in the background, so the rows arrive only while
        // events run. After 3 seconds the loop below lists whatever is there, and the final
        // comparison tells.
        runEventsUntil([&] { return model->rowCount(view->rootIndex()) >= 2; }, 3000);
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            shown << model->index(row, 0, view->rootIndex()).data().toString();
        }
        // Ends the modal loop; without it the constructor below would not return.
        dialog->reject();
    });
    IFileDialog dialog(IWindow::desktopWindow(), nullptr, settings);
    EXPECT_FALSE(dialog.pressedOK());
    EXPECT_EQ(dialog.fileName(0), "");
    shown.sort();
    // The name filter hides other.txt but not the directory sub, so the user can still go down
    // into it. The sort is by character code, which puts upper case first.
    EXPECT_EQ(shown, (QStringList{"PAGE.HTML", "sub"}));
}

TEST_F(FileDialogTest, SaveAsTakesTheNameAsItIsAndAsksNothing) {
    // The file really exists under the name with the star, so a dialog that confirmed overwriting
    // would have a reason to ask.
    writeFileBytes("web/out*.txt", "old");
    ShownFileDialog seen;
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName("web/out*.txt");
    IFileDialog dialog = runDialog(settings, "out*.txt", seen);
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_FALSE(seen.confirmsOverwrite);
    // With a default suffix Qt would add an ending to a typed name that has none.
    EXPECT_EQ(seen.defaultSuffix, "");
    EXPECT_EQ(seen.directory, here() + "/web");
    EXPECT_EQ(seen.field, "out*.txt");
    EXPECT_TRUE(dialog.pressedOK());
    EXPECT_EQ(dialog.fileName(0), (here() + "/web/out*.txt").toStdString());
    EXPECT_EQ(fileBytes("web/out*.txt"), "old") << "the dialog writes nothing";
}

TEST_F(FileDialogTest, ALongInitialNameIsHandedOverWhole) {
    // 300 characters are more than the 255 bytes common file systems allow for one name, so
    // nothing is created here: the dialog is cancelled and only the field is compared.
    std::string name(300, 'n');
    ShownFileDialog seen;
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName(("web/" + name).c_str());
    IFileDialog dialog = runDialog(settings, std::nullopt, seen);
    EXPECT_EQ(seen.field.toStdString(), name);
    EXPECT_FALSE(dialog.pressedOK());
}

TEST_F(FileDialogTest, NamesAreInTheLocalesEncoding) {
    // The bytes are UTF-8 and the expected strings decode them as UTF-8, so the test presumes a
    // locale with that encoding.
    QDir().mkpath(QString::fromUtf8("sp\xc3\xa4ter"));
    ShownFileDialog seen;
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName("sp\xc3\xa4ter/n\xc3\xb6.txt");
    IFileDialog dialog = runDialog(settings, QString::fromUtf8("n\xc3\xb6.txt"), seen);
    EXPECT_EQ(seen.directory, here() + QString::fromUtf8("/sp\xc3\xa4ter"));
    EXPECT_EQ(dialog.fileName(0), dir.path() + "/sp\xc3\xa4ter/n\xc3\xb6.txt");
}

}  // namespace
