// The command handler, the option items, the Edit menu refresh and the
// About box.

#include "app/main_window.h"
#include "app/message_box_styles.h"
#include "app/option_items.h"
#include "convert/work_file.h"
#include "platform/window/clipboard_keeper.h"
#include "platform/window/icurrent_application.h"
#include "platform/window/isubmenu.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"

bool MainWindow::command(ICommandEvent& event) {
    abortIfConversionFailed();
    unsigned long id = event.commandId();
    if (const OptionItem* option = optionItemFor(id)) {
        chooseOption(*option, id);
        return true;
    }
    switch (id) {
        case kCommandOpenFile:
            openFile();
            return true;
        case kCommandSaveAs:
            runUnderMenuLock(&MainWindow::saveAs);
            return true;
        case kCommandSaveNoPrompt:
            runUnderMenuLock(&MainWindow::saveNoPrompt);
            return true;
        case kCommandEnterSavePath:
            editDefaultDirectory(kSavePath);
            return true;
        case kCommandEnterLoadPath:
            editDefaultDirectory(kLoadPath);
            return true;
        case kCommandEnterSaveExtension:
            editDefaultExtent();
            return true;
        case kCommandReloadSource:
            startConversion();
            return true;
        case kCommandReloadRawHtml:
            startRawLoad();
            return true;
        case kCommandPrint:
            printText();
            return true;
        case kCommandCopy:
            editor.copy();
            return true;
        case kCommandCut:
            editor.cut();
            return true;
        case kCommandPaste:
            editor.paste();
            menuBar.enableItem(kCommandSaveAs);
            return true;
        case kCommandSelectAll:
            editor.selectRange(IRange(0, IRange::kEnd));
            return true;
        case kCommandUndo:
            editor.undo();
            return true;
        case kCommandFont:
            selectFont();
            return true;
        case kCommandWordWrap:
            toggleWordWrap();
            return true;
        case kCommandExit:
            exitProgram();
        case kCommandExitToWordProcessor:
            exitToWordProcessor();
        case kCommandAbout:
            showAbout();
            return true;
        case kCommandSaveSettings:
            saveSettings();
            return true;
        case kCommandCreditLine:
            appendCreditLine();
            return true;
        default:
            return false;
    }
}

void MainWindow::chooseOption(const OptionItem& option, unsigned long chosen) {
    switch (option.toggle) {
        case OptionToggle::plain:
            togglePlainOption(option);
            return;
        case OptionToggle::exclusive:
            toggleExclusiveOption(option);
            return;
        case OptionToggle::pair:
            choosePairedOption(option, chosen);
            return;
    }
}

// The mark goes first, then the flag follows it.
void MainWindow::togglePlainOption(const OptionItem& option) {
    bool on = !menuBar.isItemChecked(option.item);
    menuBar.checkItem(option.item, on);
    option.flag = on ? 1 : 0;
}

// Turning one on turns the partner off, as the partner's flag (not its mark)
// tells, so the two are never both on.
void MainWindow::toggleExclusiveOption(const OptionItem& option) {
    if (menuBar.isItemChecked(option.item)) {
        menuBar.uncheckItem(option.item);
        option.flag = 0;
        return;
    }
    menuBar.checkItem(option.item);
    option.flag = 1;
    const OptionItem& other = *optionItemFor(option.partner);
    if (other.flag == 1) {
        menuBar.uncheckItem(other.item);
        other.flag = 0;
    }
}

// Choosing the marked item of the pair moves the mark to the other one;
// choosing the unmarked one marks it.
void MainWindow::choosePairedOption(const OptionItem& option, unsigned long chosen) {
    bool partnerMarked = (chosen == option.partner) != menuBar.isItemChecked(chosen);
    menuBar.checkItem(option.partner, partnerMarked);
    option.flag = partnerMarked ? 0 : 1;
    menuBar.checkItem(option.item, !partnerMarked);
}

void MainWindow::toggleWordWrap() {
    bool on = !menuBar.isItemChecked(kCommandWordWrap);
    menuBar.checkItem(kCommandWordWrap, on);
    editor.enableWordWrap(on);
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
    removeWorkFileUnlessHeld();
    IApplication::current().exit();
}

void MainWindow::showAbout() {
    IMessageBox box(this);
    box.setTitle(kStringVersion);
    box.show(kStringAbout, kInformationBox, 0);
}

bool MainWindow::menuShowing(IMenuEvent&, ISubmenu& submenu) {
    if (submenu.id() != kEditMenu) return false;
    bool selection = editor.hasSelectedText();
    submenu.enableItem(kCommandCopy, selection);
    submenu.enableItem(kCommandCut, selection);
    submenu.enableItem(kCommandPaste, editor.clipboardHasTextFormat());
    return false;
}
