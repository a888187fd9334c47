/*
 * Drives menu bar 100 on a frame through the Qt objects behind it and compares the outcome with
 * what the id-based calls of IMenuBar and ISubmenu report. The fixture registers two recorders on
 * the frame before a test body runs, so chosen commands and opening submenus arrive as lists of
 * ids in the order they happened. Tests reach entries by index from the bar down through nested
 * menus, while the calls under test name them by id. Menus are opened with popup(), which returns
 * at once, so the tests run events until the effect is there. The keyboard test builds its own
 * complete frame for each key sequence, because it depends on window activation and focus.
 */
#include "platform/window/imenu_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/library/iexception.h"
#include "platform/window/iframe_window.h"
#include "platform/window/iinfo_area.h"
#include "platform/window/imulti_line_edit.h"
#include "platform/window/isubmenu.h"
#include "platform/window/menu_handler.h"
#include "resources/command_ids.h"
#include "resources/menu_100.h"
#include "resources/string_table.h"
#include "tests/window/qt_test_support.h"

namespace {

// Keeps the ids of submenus in the order they are announced, and runs whileShowing inside the
// callback so that a test can act on the submenu before it appears.
class SubmenuRecorder : public MenuHandler {
  public:
    std::vector<unsigned long> shown;
    // Starts as a function that does nothing, because menuShowing() calls it without a check and
    // calling an empty std::function throws.
    std::function<void(ISubmenu&)> whileShowing = [](ISubmenu&) {};

  protected:
    bool menuShowing(IMenuEvent&, ISubmenu& submenu) override {
        shown.push_back(submenu.id());
        whileShowing(submenu);
        return false;
    }
};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        commands.handleEventsFor(&frame);
        submenus.handleEventsFor(&frame);
    }
    // The cast relies on the frame's widget being a QMainWindow. QMainWindow::menuBar() creates an
    // empty bar when there is none, so a missing menu shows up here as a bar without actions, not
    // as a null pointer.
    QMenuBar* bar() { return static_cast<QMainWindow*>(frame.widget())->menuBar(); }
    // Counts from 0 in the order that BarEntriesShowTheirMnemonics checks: 0 File, 1 Edit, 2
    // Options, 3 Exit, 4 About. The index must exist.
    QAction* barEntry(int index) { return bar()->actions().at(index); }

  public:
    // The non-separator actions of a menu, in order.
    static QList<QAction*> items(QMenu* menu) {
        // Leaving separators out makes the indexes used in the tests count entries that can be
        // chosen. Public because staysOpenAfterClicking(), which is outside the fixture, calls it.
        QList<QAction*> found;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) found.append(action);
        }
        return found;
    }
    static int separators(QMenu* menu) {
        int count = 0;
        for (QAction* action : menu->actions()) count += action->isSeparator();
        return count;
    }

  protected:
    // The order of these members matters: the menu bar and information area take the frame's
    // address, so the frame is built first, and it is destroyed last, after the recorders
    // registered on it.
    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    IMenuBar menuBar{100, &frame};
    IInfoArea infoArea{&frame};
    CommandRecorder commands;
    SubmenuRecorder submenus;
};

TEST_F(MenuTest, BarEntriesShowTheirMnemonics) {
    QStringList texts;
    for (QAction* action : bar()->actions()) texts << action->text();
    EXPECT_EQ(texts, QStringList({"Fi&le", "&Edit", "&Options", "E&xit", "&About"}));
    EXPECT_EQ(barEntry(4)->menu(), nullptr);  // About: an entry without items
}

TEST_F(MenuTest, ItemsCarryTheirKeyTextsAndSeparators) {
    QStringList file;
    for (QAction* action : items(barEntry(0)->menu())) file << action->text();
    // Qt shows the part of an action's text behind the tab in the shortcut column, so one string
    // holds both the label and the key name.
    EXPECT_EQ(file, QStringList({"Open &File\tALT+F", "&Reload Source File\tALT+R",
                                 "Reload Source File As Raw &HTML\tCTRL+R", "&Save As\tALT+S",
                                 "Save - No Prompt\tCTRL+S", "&Print On Default Printer\tALT+P",
                                 "E&xit\tALT+X"}));
    EXPECT_EQ(separators(barEntry(0)->menu()), 4);
    EXPECT_EQ(separators(barEntry(1)->menu()), 1);
    EXPECT_EQ(separators(barEntry(2)->menu()), 10);
    // By default QMenu hides separators that are doubled or at either end. The counts above
    // include hidden ones, so this property is what shows that they are all drawn.
    EXPECT_FALSE(barEntry(2)->menu()->separatorsCollapsible());
}

TEST_F(MenuTest, EveryRowIsReachableByIdEnabledAndUnchecked) {
    for (std::size_t i = 0; i < kMenu100.count; ++i) {
        const MenuRow& row = kMenu100.rows[i];
        if (row.kind == MenuRowKind::separator) continue;
        EXPECT_TRUE(menuBar.isItemEnabled(row.id)) << row.id;
        EXPECT_FALSE(menuBar.isItemChecked(row.id)) << row.id;
    }
}

TEST_F(MenuTest, ItemsAndSubmenuEntriesEnableDisableAndCheckById) {
    // Each round returns its entry to enabled and unchecked, so the order of the ids does not
    // matter.
    for (unsigned long id : {1004ul, 1000ul, 1020ul, 1063ul}) {
        menuBar.disableItem(id);
        EXPECT_FALSE(menuBar.isItemEnabled(id)) << id;
        menuBar.enableItem(id);
        EXPECT_TRUE(menuBar.isItemEnabled(id)) << id;
        menuBar.checkItem(id);
        EXPECT_TRUE(menuBar.isItemChecked(id)) << id;
        menuBar.uncheckItem(id);
        EXPECT_FALSE(menuBar.isItemChecked(id)) << id;
    }
    // This id belongs to an entry of the bar itself, so the effect is read from that entry's
    // action.
    menuBar.disableItem(kFileMenu);
    EXPECT_FALSE(barEntry(0)->isEnabled());
}

TEST_F(MenuTest, AnUncheckedItemShowsNoIndicator) {
    // Goes from Options to the submenu of its first item, then to the second item there.
    QAction* wordWrap = items(items(barEntry(2)->menu()).at(0)->menu()).at(1);
    // A checkable action gets room for a mark even while unchecked, so the item may become
    // checkable only once it is checked.
    EXPECT_FALSE(wordWrap->isCheckable());
    menuBar.checkItem(kCommandWordWrap);
    EXPECT_TRUE(wordWrap->isCheckable() && wordWrap->isChecked());
}

TEST_F(MenuTest, AnIdNamesItsFirstEntry) {
    menuBar.disableItem(kCommandExit);  // the File menu's Exit item
    EXPECT_FALSE(items(barEntry(0)->menu()).last()->isEnabled());
    // The Exit menu's own entry and its first item stay enabled, which shows that the lookup by id
    // stops at the first match, in the File menu.
    EXPECT_TRUE(barEntry(3)->isEnabled());
    EXPECT_TRUE(items(barEntry(3)->menu()).first()->isEnabled());
}

TEST_F(MenuTest, UnknownIdsRaiseInvalidParameter) {
    EXPECT_THROW(menuBar.enableItem(4242), IInvalidParameter);
    EXPECT_THROW(menuBar.checkItem(0), IInvalidParameter);
    // A command can have an id without having a menu entry, and asking the menu about it raises
    // just as an invented number does.
    EXPECT_THROW(menuBar.isItemChecked(kCommandCtrlBackslash), IInvalidParameter);
}

TEST_F(MenuTest, ChoosingAnItemGivesItsIdAndOnlyTheProgramMovesCheckMarks) {
    // The mark is set before the trigger because Qt by default toggles a checkable action when it
    // is triggered. Without a countermeasure the item would end up unchecked, and the last check
    // of this test would fail.
    menuBar.checkItem(kCommandAddUrls);
    QAction* addUrls = items(items(barEntry(2)->menu()).at(1)->menu()).at(0);
    addUrls->trigger();
    items(barEntry(0)->menu()).at(0)->trigger();
    barEntry(4)->trigger();  // the About entry itself
    // Even with 0 this makes one pass over the events, so commands that were posted are delivered
    // before the list is read.
    runEventsFor(0);
    EXPECT_EQ(commands.commands,
              (std::vector<unsigned long>{kCommandAddUrls, kCommandOpenFile, kCommandAbout}));
    EXPECT_TRUE(menuBar.isItemChecked(kCommandAddUrls));
}

// Opens menu and clicks its item at index; answers whether the menu stayed open.
bool staysOpenAfterClicking(QMenu* menu, int index) {
    menu->popup(QPoint(10, 10));
    // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The function therefore goes on after a failure.
    EXPECT_TRUE(runEventsUntil([&] { return menu->isVisible(); }));
    QAction* item = MenuTest::items(menu).at(index);
    // The click goes to the menu widget, since actions are not widgets; actionGeometry() gives the
    // item's rectangle in that widget's coordinates.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    runEventsFor(20);
    // Read before hide(), which closes the menu in either case so that the next call starts from a
    // closed one.
    bool open = menu->isVisible();
    menu->hide();
    return open;
}

TEST_F(MenuTest, OptionItemsLeaveTheMenuOpenOtherItemsCloseIt) {
    frame.show();
    EXPECT_TRUE(staysOpenAfterClicking(items(barEntry(2)->menu()).at(1)->menu(), 0));   // Add URLs
    EXPECT_FALSE(staysOpenAfterClicking(items(barEntry(2)->menu()).at(0)->menu(), 1));  // Word Wrap
    // Both clicks must have given their command, including the one that left its menu open.
    EXPECT_EQ(commands.commands, (std::vector<unsigned long>{kCommandAddUrls, kCommandWordWrap}));
}

TEST_F(MenuTest, HandlersSeeASubmenuBeforeItShowsAndMayChangeItsItems) {
    submenus.whileShowing = [](ISubmenu& submenu) {
        submenu.disableItem(kCommandCopy);
        // A submenu finds only its own items: this id exists in the bar, in the File menu, yet
        // raises here.
        EXPECT_THROW(submenu.enableItem(kCommandOpenFile), IInvalidParameter);  // not in Edit
    };
    QMenu* edit = barEntry(1)->menu();
    edit->popup(QPoint(10, 10));
    ASSERT_TRUE(runEventsUntil([&] { return edit->isVisible(); }));
    EXPECT_EQ(submenus.shown, std::vector<unsigned long>{kEditMenu});
    // The item disabled through the submenu is also disabled when asked for through the bar, so
    // both act on the same entry.
    EXPECT_FALSE(menuBar.isItemEnabled(kCommandCopy));
    edit->hide();
}

TEST_F(MenuTest, TheInfoAreaShowsTheHighlightedItemsHelpLine) {
    for (QAction* entry : bar()->actions()) {
        unsigned long id = entry->data().toULongLong();
        // hover() emits the action's signal directly, so neither a pointer nor an open menu is
        // needed.
        entry->hover();
        EXPECT_EQ(infoArea.text(), resourceString(id)) << id;
        if (!entry->menu()) continue;
        for (QAction* item : items(entry->menu())) {
            item->hover();
            EXPECT_EQ(infoArea.text(), resourceString(item->data().toULongLong()));
        }
    }
    // About is the last entry and has no items, so it was hovered last and its line is still
    // showing.
    EXPECT_EQ(infoArea.text(), " Tagrinse version 1.15 - HTML Code Scourex");
    barEntry(1)->menu()->popup(QPoint(10, 10));
    barEntry(1)->menu()->hide();
    EXPECT_EQ(infoArea.text(), "");
}

// A menu closed from the keyboard takes its help line with it, whether the
// bar was left at once or after a submenu was opened and closed.
TEST(MenuHelpLine, ClearsWheneverAMenuCloses) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;  // after Alt+L, which opens File
    };
    const Case cases[] = {
        {"Down, Escape, Escape", {Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape}},
        {"Escape, Escape", {Qt::Key_Escape, Qt::Key_Escape}},
        {"Right, Escape, Escape", {Qt::Key_Right, Qt::Key_Escape, Qt::Key_Escape}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no open menu, focus or help line carries over from the
        // previous key sequence.
        ProgramFrame shown;
        IFrameWindow& frame = shown.frame;
        IMultiLineEdit& editor = shown.editor;
        IInfoArea& infoArea = shown.infoArea;
        editor.setFocus();
        frame.show();
        QApplication::setActiveWindow(frame.widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.widget()));
        // Qt reports a focus widget only once the window is active, hence the wait before this.
        // The last check needs the editor as the known starting point.
        ASSERT_EQ(QApplication::focusWidget(), editor.widget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        ASSERT_TRUE(runEventsUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        runEventsFor(50);
        // Without a help line at this point, the check for an empty one at the end would prove
        // nothing.
        EXPECT_FALSE(infoArea.text().empty());
        for (Qt::Key key : c.keys) {
            // Looked up again for each key, because the key before may have closed the popup or
            // opened another. Once none is left, the key goes to the widget with the focus.
            QWidget* target = QApplication::activePopupWidget();
            QTest::keyClick(target ? target : QApplication::focusWidget(), key);
            runEventsFor(20);
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(infoArea.text(), "");
        EXPECT_EQ(QApplication::focusWidget(), editor.widget());
    }
}

}  // namespace
