// The command handler, the option items, the Edit menu refresh and the
// About box.

#include "app/globals.h"
#include "app/main_window.h"
#include "platform/runtime/file_system.h"
#include "platform/window/clipboard_keeper.h"
#include "platform/window/icurrent_application.h"
#include "platform/window/imessage_box.h"
#include "platform/window/isubmenu.h"
#include "resources/string_table.h"

namespace {

constexpr unsigned long kEditMenu = 1010;
constexpr unsigned long kSaveAsItem = 1004;
constexpr unsigned long kLeaveSpaceItem = 1053;
constexpr unsigned long kUnderscoreItem = 1054;
constexpr unsigned long kIgnoreBreakItem = 1063;
constexpr unsigned long kIgnoreLineEndItem = 1064;
constexpr unsigned long kWordWrapItem = 1022;

// The option items that change their flag alone.
struct PlainOption {
    unsigned long item;
    int& flag;
};
const PlainOption kPlainOptions[] = {
    {1023, AddUrl},   {1024, MixUrl},     {1026, ToClipboard},
    {1027, SaveTemp}, {1061, UseSaveDir}, {1067, UseLoadDir},
};

int* plainOptionFlag(unsigned long item) {
    for (const PlainOption& option : kPlainOptions) {
        if (option.item == item) return &option.flag;
    }
    return nullptr;
}

}  // namespace

bool MainWindow::command(ICommandEvent& event) {
    abortIfConversionFailed();
    unsigned long id = event.commandId();
    if (int* flag = plainOptionFlag(id)) {
        toggleOption(id, *flag);
        return true;
    }
    switch (id) {
        case 1005:
            startConversion();
            return true;
        case 1006:
            startRawLoad();
            return true;
        case 1008:
            printText();
            return true;
        case 1011:
            editor.copy();
            return true;
        case 1012:
            editor.cut();
            return true;
        case 1013:
            editor.paste();
            menuBar.enableItem(kSaveAsItem);
            return true;
        case 1014:
            editor.selectRange(IRange(0, IRange::kEnd));
            return true;
        case 1016:
            editor.undo();
            return true;
        case kWordWrapItem:
            toggleWordWrap();
            return true;
        case 1030:
            exitProgram();
        case 1040:
            showAbout();
            return true;
        case 1045:
            saveSettings();
            return true;
        case kLeaveSpaceItem:
        case kUnderscoreItem:
            chooseUnderscoreItem(id);
            return true;
        case kIgnoreBreakItem:
        case kIgnoreLineEndItem:
            chooseLineOption(id);
            return true;
        case 1065:
            appendCreditLine();
            return true;
        default:
            return false;
    }
}

// The mark goes first, then the flag follows it.
void MainWindow::toggleOption(unsigned long item, int& flag) {
    bool on = !menuBar.isItemChecked(item);
    menuBar.checkItem(item, on);
    flag = on ? 1 : 0;
}

void MainWindow::toggleWordWrap() {
    bool on = !menuBar.isItemChecked(kWordWrapItem);
    menuBar.checkItem(kWordWrapItem, on);
    editor.enableWordWrap(on);
}

// Choosing the marked item of the pair moves the mark to the other one;
// choosing the unmarked one marks it.
void MainWindow::chooseUnderscoreItem(unsigned long item) {
    bool leaveSpace = (item == kLeaveSpaceItem) != menuBar.isItemChecked(item);
    menuBar.checkItem(kLeaveSpaceItem, leaveSpace);
    UseUnderscore = leaveSpace ? 0 : 1;
    menuBar.checkItem(kUnderscoreItem, !leaveSpace);
}

// The two line options are never both on: turning one on turns the other
// off, as its flag (not its mark) tells.
void MainWindow::chooseLineOption(unsigned long item) {
    bool breaks = item == kIgnoreBreakItem;
    int& flag = breaks ? NoBR : NoNL;
    int& other = breaks ? NoNL : NoBR;
    unsigned long otherItem = breaks ? kIgnoreLineEndItem : kIgnoreBreakItem;
    if (menuBar.isItemChecked(item)) {
        menuBar.uncheckItem(item);
        flag = 0;
        return;
    }
    menuBar.checkItem(item);
    flag = 1;
    if (other == 1) {
        menuBar.uncheckItem(otherItem);
        other = 0;
    }
}

// The printer's answer is not looked at: printing fails silently.
void MainWindow::printText() {
    enableFileMenus(false);
    editor.exportToFile("PRN");
    enableFileMenus(true);
}

void MainWindow::appendCreditLine() {
    editor.appendText(resourceString(kStringCredit), IMultiLineEdit::noTran);
    editor.appendText(resourceString(kStringVersion), IMultiLineEdit::noTran);
}

void MainWindow::exitProgram() {
    // The clipboard goes to its keeper first: that can take a moment, in
    // which a running conversion could write the work file again.
    keepClipboardAfterExit();
    rt::remove("__tmp2__");
    IApplication::current().exit();
}

void MainWindow::showAbout() {
    IMessageBox box(this);
    box.setTitle(kStringVersion);
    box.show(kStringAbout, IMessageBox::Style(0x4030), 0);
}

bool MainWindow::menuShowing(IMenuEvent&, ISubmenu& submenu) {
    if (submenu.id() != kEditMenu) return false;
    bool selection = editor.hasSelectedText();
    submenu.enableItem(1011, selection);
    submenu.enableItem(1012, selection);
    submenu.enableItem(1013, editor.clipboardHasTextFormat());
    return false;
}
