// Accelerator table 100 driven by key presses through Qt's own key delivery.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/window/iframe_window.h"
#include "platform/window/imenu_bar.h"
#include "platform/window/imulti_line_edit.h"
#include "platform/window/qt/accelerator_keys.h"
#include "resources/accelerator_table_100.h"
#include "resources/command_ids.h"
#include "tests/window/qt_test_support.h"

namespace {

// Each test gets its own shown and active frame with the accelerator style, the editor as its
// client and a menu bar. Keys go to the editor's widget, as they would from a user typing there,
// and the commands they give arrive at the recorder by way of the frame. Tests compare the
// recorded ids, so they see both a missing command and one too many.
class AcceleratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame.setClient(&editor);
        commands.handleEventsFor(&frame);
        editor.setFocus();
        frame.show();
        QApplication::setActiveWindow(frame.widget());
        // Qt matches shortcuts only for the active window, so keys sent earlier could go astray.
        // ASSERT makes a window that never becomes active fail here, and the test body is then
        // skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.widget()));
    }
    // Presses the key on the editor and answers the commands it gave.
    std::vector<unsigned long> press(char character, Qt::KeyboardModifiers modifiers) {
        // Emptied first, so the answer holds the commands of this one press and nothing from an
        // earlier one.
        commands.commands.clear();
        QTest::keyClick(editor.widget(), character, modifiers);
        // A key press only queues its command; this turn of the event loop lets the command reach
        // the recorder. Without it the answer would be empty even for keys in the table.
        runEventsFor(0);
        return commands.commands;
    }
    // The overload for keys that have no character, such as F3.
    std::vector<unsigned long> press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        commands.commands.clear();
        QTest::keyClick(editor.widget(), key, modifiers);
        runEventsFor(0);
        return commands.commands;
    }

    // The item at index of the File menu, the menu bar's first submenu.
    QAction* fileMenuItem(int index) const {
        // The frame's widget is taken to be a QMainWindow without a check. The index counts
        // separators too, since they are actions like the items, so a changed menu moves it.
        // Callers therefore compare the action's data with the expected command id before they use
        // it.
        auto* window = static_cast<QMainWindow*>(frame.widget());
        return window->menuBar()->actions().at(0)->menu()->actions().at(index);
    }
    // Unlike press(), this neither clears the recorder nor runs events, so two calls in a row
    // leave two commands waiting.
    void click(char character, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(editor.widget(), character, modifiers);
    }

    // The frame stands first because the editor and the menu bar take its address when they are
    // built. Members are destroyed in reverse order, so it also outlives both.
    IFrameWindow frame{IFrameWindow::defaultStyle() | IFrameWindow::accelerator, 100};
    IMultiLineEdit editor{101, &frame, &frame};
    IMenuBar menuBar{100, &frame};
    CommandRecorder commands;
};

// One key press and the single command it has to give.
struct KeyCase {
    char character;
    Qt::KeyboardModifiers modifiers;
    unsigned long command;
};

// Every entry of the table, each letter in both cases (upper case with Shift).
const KeyCase kTableKeys[] = {
    {'p', Qt::AltModifier, kCommandPrint},
    {'P', Qt::AltModifier | Qt::ShiftModifier, kCommandPrint},
    {'r', Qt::AltModifier, kCommandReloadSource},
    {'R', Qt::AltModifier | Qt::ShiftModifier, kCommandReloadSource},
    {'r', Qt::ControlModifier, kCommandReloadRawHtml},
    {'R', Qt::ControlModifier | Qt::ShiftModifier, kCommandReloadRawHtml},
    {'s', Qt::AltModifier, kCommandSaveAs},
    {'S', Qt::AltModifier | Qt::ShiftModifier, kCommandSaveAs},
    {'s', Qt::ControlModifier, kCommandSaveNoPrompt},
    {'S', Qt::ControlModifier | Qt::ShiftModifier, kCommandSaveNoPrompt},
    {'f', Qt::AltModifier, kCommandOpenFile},
    {'F', Qt::AltModifier | Qt::ShiftModifier, kCommandOpenFile},
    {'a', Qt::AltModifier, kCommandAbout},
    {'A', Qt::AltModifier | Qt::ShiftModifier, kCommandAbout},
    {'x', Qt::AltModifier, kCommandExit},
    {'X', Qt::AltModifier | Qt::ShiftModifier, kCommandExit},
    {'w', Qt::AltModifier, kCommandExitToWordProcessor},
    {'W', Qt::AltModifier | Qt::ShiftModifier, kCommandExitToWordProcessor},
    {'u', Qt::AltModifier, kCommandUndo},
    {'U', Qt::AltModifier | Qt::ShiftModifier, kCommandUndo},
    {'/', Qt::ControlModifier, kCommandSelectAll},
    {'\\', Qt::ControlModifier, kCommandCtrlBackslash},
    {'p', Qt::ControlModifier, kCommandCreditLine},
    {'P', Qt::ControlModifier | Qt::ShiftModifier, kCommandCreditLine},
};

// Comparing whole vectors demands exactly one command for each key: Alt+R has to give
// {kCommandReloadSource}, so an empty answer and a command given twice both fail.
TEST_F(AcceleratorTest, EveryEntryGivesItsCommand) {
    for (const KeyCase& key : kTableKeys) {
        EXPECT_EQ(press(key.character, key.modifiers), std::vector<unsigned long>{key.command})
            << key.character << " " << key.modifiers;
    }
    // F3 has no character and so no place in KeyCase. It gives the same command as Alt+X.
    EXPECT_EQ(press(Qt::Key_F3, Qt::NoModifier), std::vector<unsigned long>{kCommandExit});
    EXPECT_EQ(editor.text(), "");  // no key reached the editor
}

// Modifiers have to match as a whole. Alt+X is in the table, but Ctrl+Alt+X, Ctrl+X and a bare x
// are not, and F3 counts only without Shift or Alt.
TEST_F(AcceleratorTest, KeysOutsideTheTableGiveNoCommand) {
    EXPECT_TRUE(press(Qt::Key_F3, Qt::ShiftModifier).empty());
    EXPECT_TRUE(press(Qt::Key_F3, Qt::AltModifier).empty());
    EXPECT_TRUE(press('x', Qt::AltModifier | Qt::ControlModifier).empty());
    EXPECT_TRUE(press('x', Qt::ControlModifier).empty());
    EXPECT_TRUE(press('x', Qt::NoModifier).empty());
}

TEST_F(AcceleratorTest, AnAcceleratorWinsOverTheMenuMnemonic) {
    // "E~xit" and "~About" on the menu bar have the mnemonics of Alt+X and Alt+A.
    EXPECT_EQ(press('x', Qt::AltModifier), std::vector<unsigned long>{kCommandExit});
    // A mnemonic that also reacted would have opened its menu, so the absence of a popup shows
    // that the key was used once.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(press('a', Qt::AltModifier), std::vector<unsigned long>{kCommandAbout});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(AcceleratorTest, MnemonicsWithoutAnAcceleratorStillOpenTheirMenu) {
    // Alt+E has no entry in the table, so it gives no command and is left to the menu bar's
    // mnemonic.
    EXPECT_TRUE(press('e', Qt::AltModifier).empty());
    EXPECT_TRUE(runEventsUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    // An open popup takes the keyboard, so it is closed before the test ends.
    QApplication::activePopupWidget()->close();
}

// A disabled item's key is used up: it gives no command, opens no menu and types nothing into the
// editor. Both letter cases are tried because each is matched separately.
TEST_F(AcceleratorTest, ADisabledItemsKeysGiveNoCommand) {
    menuBar.disableItem(kCommandReloadSource);
    EXPECT_TRUE(press('r', Qt::AltModifier).empty());
    EXPECT_TRUE(press('R', Qt::AltModifier | Qt::ShiftModifier).empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(editor.text(), "");
    menuBar.enableItem(kCommandReloadSource);
    // Enabling the item is enough to bring its key back.
    EXPECT_EQ(press('r', Qt::AltModifier), std::vector<unsigned long>{kCommandReloadSource});
}

TEST_F(AcceleratorTest, KeysWithoutAMenuItemAlwaysGiveTheirCommand) {
    menuBar.disableItem(kEditMenu);  // the Edit submenu, where Select All lives
    EXPECT_EQ(press('\\', Qt::ControlModifier), std::vector<unsigned long>{kCommandCtrlBackslash});
    EXPECT_EQ(press('p', Qt::ControlModifier), std::vector<unsigned long>{kCommandCreditLine});
    // Disabling the submenu does not reach the key of an item inside it, so Ctrl+/ still selects
    // all.
    EXPECT_EQ(press('/', Qt::ControlModifier), std::vector<unsigned long>{kCommandSelectAll});
}

// A handler that locks the job items as the program's job starters do.
class LockingRecorder : public CommandRecorder {
  public:
    explicit LockingRecorder(IMenuBar& menu) : menu_(menu) {}

  protected:
    // Both reload items are disabled while the first command is being handled, before it is
    // recorded. A second reload command already in the queue thus meets a disabled item when its
    // turn comes.
    bool command(ICommandEvent& event) override {
        menu_.disableItem(kCommandReloadSource).disableItem(kCommandReloadRawHtml);
        return CommandRecorder::command(event);
    }

  private:
    IMenuBar& menu_;
};

// Two commands given before either is handled.
struct QueuedPair {
    const char* name;
    // Has to give both commands without running events in between, or the first would be handled
    // before the second is queued.
    std::function<void()> twice;
};

// An item's state counts when its command is handled, not only when the key is pressed. With Alt+R
// and then Ctrl+R both items are enabled at the time of the presses and two commands are queued;
// handling the first disables both items, the second is dropped, and one command is recorded. Keys
// and menu choices have to behave alike, so the cases mix them.
TEST_F(AcceleratorTest, ACommandQueuedBehindOneThatLocksItsItemNeverRuns) {
    using Case = QueuedPair;
    QAction* reload = fileMenuItem(2);
    // Guards the index: if the menu's order changes, the test stops here instead of triggering
    // another item.
    ASSERT_EQ(reload->data().toULongLong(), kCommandReloadSource);
    const Case cases[] = {
        {"Alt+R, Alt+R",
         [&] {
             QTest::keyClick(editor.widget(), 'r', Qt::AltModifier);
             QTest::keyClick(editor.widget(), 'r', Qt::AltModifier);
         }},
        {"Alt+R, Ctrl+R",
         [&] {
             QTest::keyClick(editor.widget(), 'r', Qt::AltModifier);
             QTest::keyClick(editor.widget(), 'r', Qt::ControlModifier);
         }},
        {"the menu item, then Ctrl+R",
         [&] {
             reload->trigger();
             QTest::keyClick(editor.widget(), 'r', Qt::ControlModifier);
         }},
        {"the menu item twice",
         [&] {
             reload->trigger();
             reload->trigger();
         }},
    };
    LockingRecorder locking(menuBar);
    // The fixture's recorder stays attached as well, but the expectations read only this handler's
    // list.
    locking.handleEventsFor(&frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left both items disabled, so without this the next one would record no
        // command at all.
        menuBar.enableItem(kCommandReloadSource).enableItem(kCommandReloadRawHtml);
        locking.commands.clear();
        c.twice();
        runEventsFor(0);
        EXPECT_EQ(locking.commands.size(), 1u);
        EXPECT_FALSE(menuBar.isItemEnabled(kCommandReloadSource));
    }
    // The handler is a local and goes before the fixture's frame, so it is detached while both
    // still exist.
    locking.stopHandlingEventsFor(&frame);
}

// A handler whose every command runs a modal dialog, as Open File does; the
// dialog ends itself once the events queued before it had their turn.
class ModalRecorder : public CommandRecorder {
  public:
    explicit ModalRecorder(IFrameWindow& frame) : frame_(frame) {}

  protected:
    // Records the command first and then blocks in exec(), which runs an event loop of its own. A
    // command still waiting in the queue could be delivered in that inner loop, while this call
    // has not yet returned.
    bool command(ICommandEvent& event) override {
        CommandRecorder::command(event);
        QDialog dialog(frame_.widget());
        // Has to start before exec(), which returns only when the dialog ends. With the dialog as
        // its context object, the timer cannot fire on a dialog that is gone.
        QTimer::singleShot(100, &dialog, &QDialog::reject);
        dialog.exec();
        return true;
    }

  private:
    IFrameWindow& frame_;
};

// The second command is dropped, not put off until the dialog ends. For Alt+F and then Ctrl+S the
// list has to be {kCommandOpenFile}; a command run inside the dialog or after it would add a
// second id, either to this list or to the one taken after the next key.
TEST_F(AcceleratorTest, ACommandQueuedBeforeAModalDialogDoesNotRunInsideIt) {
    QAction* open = fileMenuItem(0);
    ASSERT_EQ(open->data().toULongLong(), kCommandOpenFile);
    const QueuedPair pairs[] = {
        {"Alt+F, Alt+F",
         [&] {
             click('f', Qt::AltModifier);
             click('f', Qt::AltModifier);
         }},
        {"Alt+F, Ctrl+S",
         [&] {
             click('f', Qt::AltModifier);
             click('s', Qt::ControlModifier);
         }},
        {"the menu item, then Alt+F",
         [&] {
             open->trigger();
             click('f', Qt::AltModifier);
         }},
    };
    ModalRecorder modal(frame);
    modal.handleEventsFor(&frame);
    for (const QueuedPair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        modal.commands.clear();
        pair.twice();
        // The dialog runs within this call, so the call returns only after the dialog has ended.
        runEventsFor(0);
        EXPECT_EQ(modal.commands, std::vector<unsigned long>{kCommandOpenFile});
        // Once the dialog has ended, keys give their commands again.
        modal.commands.clear();
        click('f', Qt::AltModifier);
        runEventsFor(0);
        EXPECT_EQ(modal.commands, std::vector<unsigned long>{kCommandOpenFile});
    }
    modal.stopHandlingEventsFor(&frame);
}

// Key presses as the X11 platform reports them: the key symbol carries Shift
// and Caps Lock, and Ctrl turns the text into a control character.
TEST(AcceleratorKeys, MatchTheTypedCharacterOfNativeKeyPresses) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 keysym;
        const char* text;
        long command;  // -1: no entry
    };
    // Ctrl+R arrives with the text 0x12, which is 'R' (0x52) with only its low five bits kept, so
    // the letter has to be found from the key symbol. Caps Lock gives the symbol 'R' without Shift
    // and still matches. Slash matches with Shift held too, as on keyboards where it is a shifted
    // key, whereas Meta on top of Alt rules the entry out.
    const Case cases[] = {
        {Qt::Key_R, Qt::ControlModifier, 'r', "\x12", kCommandReloadRawHtml},
        {Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, 'R', "\x12", kCommandReloadRawHtml},
        {Qt::Key_R, Qt::ControlModifier, 'R', "\x12", kCommandReloadRawHtml},  // Caps Lock on
        {Qt::Key_X, Qt::AltModifier, 'x', "x", kCommandExit},
        {Qt::Key_Backslash, Qt::ControlModifier, '\\', "\x1c", kCommandCtrlBackslash},
        {Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier, '/', "\x1f", kCommandSelectAll},
        {Qt::Key_X, Qt::AltModifier | Qt::MetaModifier, 'x', "x", -1},
        {Qt::Key_Q, Qt::AltModifier, 'q', "q", -1},
    };
    for (const Case& c : cases) {
        // The three numbers after the modifiers are scan code, virtual key and native modifiers.
        // The key symbol goes in as the virtual key, the other two stay 0.
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, 0, c.keysym, 0, c.text);
        const AcceleratorRow* row = findAccelerator(kAcceleratorTable100, event);
        // A null row stands for no entry and becomes -1, so both outcomes fit into one comparison.
        EXPECT_EQ(row ? static_cast<long>(row->command) : -1, c.command) << c.keysym;
    }
}

}  // namespace
