// Frames built from dialog templates, their entry field and their commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "platform/library/iexception.h"
#include "platform/window/ientry_field.h"
#include "platform/window/iframe_window.h"
#include "resources/dialog_templates.h"
#include "tests/window/qt_test_support.h"

namespace {

// The template most of these tests build. Its controls have the ids 1 for OK, 2 for Cancel, 5635
// for the entry field and 5636 for its label.
constexpr unsigned long kDirectoryDialog = 4115;

// Records every command and takes none of them, or takes them all and ends
// the dialog with 40 + id.
class DialogRecorder : public CommandHandler {
  public:
    // Attaches itself to the dialog, so it is declared after the dialog and is destroyed before
    // it.
    explicit DialogRecorder(IFrameWindow& dialog, bool take) : dialog_(dialog), take_(take) {
        handleEventsFor(&dialog);
    }
    std::vector<unsigned long> commands;

  protected:
    bool command(ICommandEvent& event) override {
        commands.push_back(event.commandId());
        // Enter, Escape and closing the window have to look like push buttons to a handler too.
        EXPECT_EQ(event.source(), ICommandEvent::pushButton);
        // The 40 tells a result set by the handler from the default one: Cancel gives 42 when
        // taken here and 2 when not.
        if (take_) dialog_.dismiss(40 + event.commandId());
        return take_;
    }

  private:
    IFrameWindow& dialog_;
    bool take_;
};

void pressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Delivered at once and straight to the target, so the window need not be active.
    QApplication::sendEvent(target, &press);
}

// Runs the dialog modally while act does its part from the event loop.
unsigned long runWith(IFrameWindow& dialog, const std::function<void()>& act) {
    // Has to be queued before showModally(), which does not return until the dialog has ended. The
    // timer then fires inside the dialog's own loop.
    QTimer::singleShot(0, act);
    return dialog.showModally();
}

TEST(DialogTemplate, ControlsStandAsTheTemplateSaysInDialogUnits) {
    IFrameWindow dialog(kDirectoryDialog, IWindow::desktopWindow(), IFrameWindow::dialogResource);
    QWidget* widget = dialog.widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(widget->windowTitle(), "Default Directory Dialog");
    QFontMetrics metrics(widget->font());
    // A horizontal dialog unit is a quarter of the average character width, a vertical one an
    // eighth of the font's height. With a font 8 wide and 16 high both are 2 pixels, and the
    // dialog of 137 by 84 units measures 274 by 168.
    double unitX = metrics.averageCharWidth() / 4.0;
    double unitY = metrics.height() / 8.0;
    EXPECT_EQ(widget->width(), std::lround(137 * unitX));
    EXPECT_EQ(widget->height(), std::lround(84 * unitY));
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize()) << "not resizable";
    long desktop = QApplication::primaryScreen()->virtualGeometry().height();
    // Templates measure upwards from the lower edge, Qt downwards from the upper one. The dialog's
    // bottom stands 22 units above the desktop's, so its top is found by taking off that distance
    // and the dialog's height.
    EXPECT_EQ(widget->y(), desktop - std::lround(22 * unitY) - widget->height());

    // Each control carries its template id in decimal as its object name, which is how the tests
    // find it.
    auto* ok = widget->findChild<QPushButton*>("1");
    auto* cancel = widget->findChild<QPushButton*>("2");
    auto* label = widget->findChild<QLabel*>("5636");
    auto* entry = widget->findChild<QLineEdit*>("5635");
    ASSERT_TRUE(ok && cancel && label && entry);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_EQ(label->text(), "Default Directory:");
    EXPECT_EQ(entry->text(), "");
    EXPECT_EQ(ok->x(), std::lround(6 * unitX));
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added to get the edge
    // itself.
    EXPECT_EQ(ok->geometry().bottom() + 1, widget->height() - std::lround(4 * unitY));
    EXPECT_EQ(entry->geometry().bottom() + 1, widget->height() - std::lround(44 * unitY));
    // Qt's focus chain is a ring that also holds widgets which take no focus, such as the label.
    // Skipping those leaves the tab order, which runs from OK to Cancel to the entry field and
    // back to OK.
    auto nextTabStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        return next;
    };
    EXPECT_EQ(nextTabStop(ok), cancel);
    EXPECT_EQ(nextTabStop(cancel), entry);
    EXPECT_EQ(nextTabStop(entry), ok);
}

TEST(DialogTemplate, AMissingTemplateOrEntryFieldRaisesAccessError) {
    EXPECT_THROW(IFrameWindow(4999, nullptr, IFrameWindow::dialogResource), IAccessError);
    IFrameWindow dialog(kDirectoryDialog, nullptr, IFrameWindow::dialogResource);
    // The label exists in the dialog but is no entry field, so finding the id is not enough: the
    // control's kind has to fit as well.
    EXPECT_THROW(IEntryField(kDialogEntryLabel, &dialog), IAccessError);
    EXPECT_THROW(IEntryField(1, &dialog), IAccessError) << "a push button is no entry field";
}

TEST(DialogTemplate, TheEntryFieldWrapsTheControlAndKeepsTheLocalesText) {
    IFrameWindow dialog(kDirectoryDialog, nullptr, IFrameWindow::dialogResource);
    {
        IEntryField entry(kDialogEntryField, &dialog);
        // The bytes are UTF-8, where each umlaut takes two, so a conversion that goes byte by byte
        // would show up in the widget's text below.
        entry.setText("/home/j\xc3\xb6rg/sp\xc3\xa4ter");
        EXPECT_EQ(entry.text(), "/home/j\xc3\xb6rg/sp\xc3\xa4ter");
        auto* field = dialog.widget()->findChild<QLineEdit*>("5635");
        EXPECT_EQ(field->text(), QString::fromUtf8("/home/j\xc3\xb6rg/sp\xc3\xa4ter"));
    }
    EXPECT_NE(dialog.widget()->findChild<QLineEdit*>("5635"), nullptr)
        << "the wrapper leaves the control to its dialog";
    // The text lives in the control, so a second wrapper finds what the first one set.
    IEntryField again(kDialogEntryField, &dialog);
    EXPECT_EQ(again.text(), "/home/j\xc3\xb6rg/sp\xc3\xa4ter");
}

// Five ways to end the dialog lead to just two commands: Enter acts as OK, while Escape and the
// title bar act as Cancel. Closing by the title bar therefore records command 2 and ends with 42.
TEST(DialogTemplate, ButtonsEnterEscapeAndCloseGiveTheirCommands) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> act;
        unsigned long command;
    };
    const Case cases[] = {
        {"OK clicked", [](QWidget* w) { w->findChild<QPushButton*>("1")->click(); }, 1},
        {"Cancel clicked", [](QWidget* w) { w->findChild<QPushButton*>("2")->click(); }, 2},
        {"Enter in the entry field",
         [](QWidget* w) { pressKey(w->findChild<QLineEdit*>("5635"), Qt::Key_Return); }, 1},
        {"Escape", [](QWidget* w) { pressKey(w->findChild<QLineEdit*>("5635"), Qt::Key_Escape); },
         2},
        {"closed by the title bar", [](QWidget* w) { w->close(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, since the one before has already ended with a result.
        IFrameWindow dialog(kDirectoryDialog, nullptr, IFrameWindow::dialogResource);
        DialogRecorder handler(dialog, true);
        // The wrapper is gone at the end of this statement, but the focus stays with the control.
        IEntryField(kDialogEntryField, &dialog).setFocus();
        EXPECT_EQ(runWith(dialog, [&] { c.act(dialog.widget()); }), 40 + c.command);
        EXPECT_EQ(handler.commands, std::vector<unsigned long>{c.command});
        EXPECT_EQ(dialog.result(), 40 + c.command);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// With the handler answering false the dialog still ends, and its result is the bare id 2 instead
// of 42.
TEST(DialogTemplate, ACommandNoHandlerTakesEndsTheDialogWithItsId) {
    IFrameWindow dialog(kDirectoryDialog, nullptr, IFrameWindow::dialogResource);
    DialogRecorder handler(dialog, false);
    EXPECT_EQ(runWith(dialog, [&] { dialog.widget()->findChild<QPushButton*>("2")->click(); }), 2u);
    EXPECT_EQ(handler.commands, std::vector<unsigned long>{2});
}

TEST(DialogTemplate, ShowModallyIsForDialogsOnly) {
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    // The frame lacks the dialogResource style. The call has to refuse before it starts a loop, as
    // nothing here would end one.
    EXPECT_THROW(frame.showModally(), IInvalidRequest);
}

}  // namespace
