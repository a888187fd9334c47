// The font dialog of the main window: what the editor and textFont hold after
// OK and Cancel, and what Save Settings then writes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QWidget>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/globals.h"
#include "platform/library/iprofile.h"
#include "platform/window/ifont.h"
#include "platform/window/qt/qt_application.h"
#include "resources/command_ids.h"
#include "tests/app/window_test_fixture.h"
#include "tests/window/qt_test_support.h"

namespace {

// FontFace and FontSize as TAGRNS.INI holds them.
std::pair<std::string, long> storedFont() {
    IProfile profile("TAGRNS.INI");
    profile.setDefaultApplicationName("TAGRINSE");
    return {profile.elementWithKey("FontFace").bytes(), profile.integerWithKey("FontSize")};
}

std::pair<std::string, long> fontOf(const IFont& font) {
    return {font.name().bytes(), static_cast<long>(font.pointSize())};
}

class FontTest : public WindowTest {
  protected:
    void SetUp() override {
        qtApplication();  // the fonts below need it before any window exists
        WindowTest::SetUp();
        textFont = IFont(static_cast<const IWindow*>(nullptr));
    }
    void TearDown() override {
        WindowTest::TearDown();
        textFont = IFont(static_cast<const IWindow*>(nullptr));
    }
    QFont editorFont() { return window->editor.widget()->font(); }
};

struct AnswerCase {
    const char* name;
    std::optional<QFont> choice;
    std::pair<std::string, long> expected;  // the editor's, textFont and the stored font
};

class FontAnswer : public FontTest, public ::testing::WithParamInterface<AnswerCase> {};

// The editor's font differs from the desktop's, which textFont holds at start.
TEST_P(FontAnswer, EditorTextFontAndTheSettingsAgree) {
    MainWindow& shown = open();
    shown.editor.setFont(IFont("DejaVu Sans Mono", 15));
    FontDialogDriver driver(GetParam().choice);
    EXPECT_TRUE(sendCommand(shown, kCommandFont));
    ASSERT_EQ(driver.dialogs().size(), 1u);
    EXPECT_EQ(driver.dialogs()[0].title, " Open Font Dialog");
    EXPECT_EQ(driver.dialogs()[0].parent, shown.widget());
    EXPECT_EQ(driver.dialogs()[0].font.family(), "DejaVu Sans Mono");
    EXPECT_EQ(driver.dialogs()[0].font.pointSize(), 15);
    EXPECT_EQ(fontOf(IFont(&shown.editor)), GetParam().expected);
    EXPECT_EQ(fontOf(textFont), GetParam().expected);
    ASSERT_EQ(shown.saveSettings(), 1);
    EXPECT_EQ(storedFont(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FontAnswer,
    ::testing::Values(AnswerCase{"ok", QFont("DejaVu Serif", 17), {"DejaVu Serif", 17}},
                      AnswerCase{"cancel", std::nullopt, {"DejaVu Sans Mono", 15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontTest, TheDialogOpensOnTheLoadedFont) {
    textFont = IFont("DejaVu Serif", 19);
    ASSERT_EQ(open().saveSettings(), 1);
    window.reset();
    textFont = IFont(static_cast<const IWindow*>(nullptr));
    MainWindow& loaded = open();
    FontDialogDriver driver(std::nullopt);
    sendCommand(loaded, kCommandFont);
    ASSERT_EQ(driver.dialogs().size(), 1u);
    EXPECT_EQ(driver.dialogs()[0].font.family(), "DejaVu Serif");
    EXPECT_EQ(driver.dialogs()[0].font.pointSize(), 19);
}

// A desktop font set in pixels shows at a fraction of a point. The editor
// keeps it as it is; textFont and the file hold its whole points.
TEST_F(FontTest, AFractionalSizeIsShownAsItIsAndStoredWhole) {
    QFont previous = QApplication::font();
    QFont pixels("DejaVu Sans");
    pixels.setPixelSize(13);
    QApplication::setFont(pixels);
    double points = QFontInfo(pixels).pointSizeF();
    ASSERT_NE(points, std::floor(points)) << "13 pixels are a whole number of points here";
    MainWindow& shown = open();
    FontDialogDriver driver(std::nullopt);
    sendCommand(shown, kCommandFont);
    EXPECT_EQ(editorFont().pixelSize(), 13);
    EXPECT_EQ(textFont.pointSize(), static_cast<unsigned long>(points));
    ASSERT_EQ(shown.saveSettings(), 1);
    EXPECT_EQ(storedFont().second, static_cast<long>(points));
    QApplication::setFont(previous);
}

// A style sheet that sets the editor's font keeps it from taking another.
TEST_F(FontTest, AFontTheEditorRefusesIsShownAndLeftInTextFont) {
    MainWindow& shown = open();
    shown.editor.setFont(IFont("DejaVu Sans Mono", 11));
    shown.editor.widget()->setStyleSheet("font-family: 'DejaVu Sans Mono'; font-size: 11pt;");
    FontDialogDriver driver(QFont("DejaVu Serif", 17));
    MessageBoxSpy boxes;
    EXPECT_TRUE(sendCommand(shown, kCommandFont));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.toStdString().find("MLM_SETFONT"), std::string::npos);
    EXPECT_EQ(editorFont().family(), "DejaVu Sans Mono");
    EXPECT_EQ(editorFont().pointSize(), 11);
    EXPECT_EQ(fontOf(textFont), (std::pair<std::string, long>{"DejaVu Serif", 17}));
    EXPECT_TRUE(shown.isVisible());
}

}  // namespace
