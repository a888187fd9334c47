/*
 * Checks how a font travels from an IFont into the font dialog, back into the same IFont, and on
 * into an editor's widget. A FontDialogDriver is set up before each dialog is built; it gives the
 * user's answer and records what was shown. The tests share a frame with an editor as its client,
 * and compare the IFont's answers with the QFont the widget really has. Two of them cover failure,
 * where an IAccessError must name the failed call and the font must stay as it was.
 */
#include "platform/window/ifont_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/library/iexception.h"
#include "platform/window/ifont.h"
#include "platform/window/iframe_window.h"
#include "platform/window/imulti_line_edit.h"
#include "tests/window/qt_test_support.h"

namespace {

class FontDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { frame.setClient(&editor); }
    QFont editorFont() { return editor.widget()->font(); }

    // The frame is declared before the editor because the editor's constructor takes its address,
    // and members are built in the order of declaration.
    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    IMultiLineEdit editor{101, &frame, &frame};
};

// Runs the dialog on font, answered as the driver is told.
bool runDialog(IFont& font, IWindow* owner, FontDialogDriver& driver) {
    // The settings take the font's address, and the choice comes back through it: the caller's
    // font is changed, not a copy in the settings.
    IFontDialog::Settings settings(&font);
    settings.setTitle(" Pick a font");
    IFontDialog dialog(IWindow::desktopWindow(), owner, IFontDialog::defaultStyle(), settings);
    EXPECT_EQ(driver.dialogs().size(), 1u);
    return dialog.pressedOK();
}

// face and size are what the font must hold afterwards, so on cancel they repeat the font the
// dialog opened on, not a choice.
struct DialogCase {
    const char* name;
    std::optional<QFont> choice;
    bool ok;
    const char* face;
    unsigned long size;
};

class FontDialogAnswer : public FontDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(FontDialogAnswer, WritesTheChoiceIntoTheFontAndItsCopiesOnlyOnOk) {
    IFont font("DejaVu Sans Mono", 14);
    // Copied before the dialog runs, to show that a choice reaches copies made earlier. On OK both
    // go from 14 to 17 points, on cancel both stay at 14.
    IFont copy = font;
    FontDialogDriver driver(GetParam().choice);
    EXPECT_EQ(runDialog(font, &frame, driver), GetParam().ok);
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(driver.dialogs().size(), 1u);
    const ShownFontDialog& shown = driver.dialogs()[0];
    EXPECT_EQ(shown.title, " Pick a font");
    EXPECT_EQ(shown.parent, frame.widget()) << "the dialog stays above its owner";
    EXPECT_EQ(shown.font.family(), "DejaVu Sans Mono") << "the dialog opens on the font";
    EXPECT_EQ(shown.font.pointSize(), 14);
    for (const IFont* each : {&font, &copy}) {
        EXPECT_EQ(each->name(), GetParam().face);
        EXPECT_EQ(each->pointSize(), GetParam().size);
    }
}

// The last argument turns name into part of the test's name, so a case's name may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, FontDialogAnswer,
    ::testing::Values(DialogCase{"ok", QFont("DejaVu Serif", 17), true, "DejaVu Serif", 17},
                      DialogCase{"cancel", std::nullopt, false, "DejaVu Sans Mono", 14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontDialogTest, AChosenStyleReachesTheEditorBesideFaceAndSize) {
    IFont font(&editor);
    QFont bold("DejaVu Serif", 12);
    // Bold is neither face nor size, so it reaches the editor only if the IFont carries the whole
    // chosen font.
    bold.setBold(true);
    FontDialogDriver driver(bold);
    ASSERT_TRUE(runDialog(font, &frame, driver));
    editor.setFont(font);
    EXPECT_EQ(editorFont().family(), "DejaVu Serif");
    EXPECT_EQ(editorFont().pointSize(), 12);
    EXPECT_TRUE(editorFont().bold());
    EXPECT_EQ(IFont(&editor).name(), "DejaVu Serif");
    EXPECT_EQ(IFont(&editor).pointSize(), 12u);
}

TEST_F(FontDialogTest, AnOwnerThatIsGoneFailsNamingTheDialogCall) {
    IFrameWindow gone(IFrameWindow::defaultStyle(), 8);
    // Destroys the Qt widget but not the IFrameWindow, so &gone still points to an object whose
    // window no longer exists.
    delete gone.widget();
    IFont font("DejaVu Sans", 10);
    FontDialogDriver driver(QFont("DejaVu Serif", 17));
    IFontDialog::Settings settings(&font);
    try {
        IFontDialog dialog(IWindow::desktopWindow(), &gone, IFontDialog::defaultStyle(), settings);
        FAIL() << "no exception";
    } catch (const IAccessError& error) {
        EXPECT_NE(std::string(error.text()).find("WinFontDlg"), std::string::npos) << error.text();
    }
    // The failure comes before any dialog is shown, so the driver's choice never reaches the font.
    EXPECT_TRUE(driver.dialogs().empty());
    EXPECT_EQ(font.name(), "DejaVu Sans");
}

// A font taken from a window keeps what a face and a whole size cannot hold;
// only its size in whole points is told.
TEST_F(FontDialogTest, AFractionalSizeIsShownAsItIsAndToldWhole) {
    IFrameWindow other(IFrameWindow::defaultStyle(), 8);
    QFont fractional("DejaVu Serif", 10);
    fractional.setPointSizeF(10.5);
    other.widget()->setFont(fractional);
    IFont font(&other);
    // 10.5 is told as 10, not 11, while the editor below still gets 10.5 from the same IFont.
    EXPECT_EQ(font.pointSize(), 10u);
    editor.setFont(font);
    EXPECT_DOUBLE_EQ(editorFont().pointSizeF(), 10.5);
    EXPECT_EQ(IFont(&editor).pointSize(), 10u);
}

TEST_F(FontDialogTest, AnEditorThatDoesNotTakeTheFontKeepsItsOwnAndSaysSo) {
    editor.setFont(IFont("DejaVu Sans Mono", 11));
    // A font from a Qt style sheet wins over one set on the widget, which is how the editor is
    // made to refuse the next setFont.
    editor.widget()->setStyleSheet("font-family: 'DejaVu Sans Mono'; font-size: 11pt;");
    try {
        editor.setFont(IFont("DejaVu Serif", 17));
        FAIL() << "no exception";
    } catch (const IAccessError& error) {
        EXPECT_NE(std::string(error.text()).find("MLM_SETFONT"), std::string::npos) << error.text();
    }
    EXPECT_EQ(editorFont().family(), "DejaVu Sans Mono");
    EXPECT_EQ(editorFont().pointSize(), 11);
}

}  // namespace
