// Open File, Save As and Save - No Prompt.

#include "app/globals.h"
#include "app/main_window.h"
#include "app/output_naming.h"
#include "app/thread_functions.h"
#include "platform/window/ifile_dialog.h"

namespace {

constexpr const char* kFirstOpenName = "*.htm*";

}  // namespace

void MainWindow::openFile() {
    IString initialName = sourceName.empty() ? IString(kFirstOpenName) : sourceName;
    // The default mask wins even over the name of a file already shown; without the option that
    // name, or the pattern before any file is open, is proposed.
    if (UseLoadDir != 0) initialName = defaultLoadMask;
    IFileDialog::Settings settings;
    settings.setOpenDialog().setFileName(initialName);
    IFileDialog dialog(IWindow::desktopWindow(), this, settings, IFileDialog::defaultStyle());
    if (!dialog.pressedOK()) return;
    sourceName = dialog.fileName(0);
    title.setObjectText(sourceName);
    // startConversion copies sourceFileName back into sourceName, so the choice must be in the
    // global before the call, or the previous source would be converted again.
    sourceFileName = sourceName;
    startConversion();
}

IString MainWindow::proposedOutputName() const {
    OutputNameInputs inputs;
    inputs.hasSelection = editor.hasSelectedText();
    // The selected text is fetched only when there is a selection; otherwise inputs.selection
    // keeps its initial value.
    if (inputs.hasSelection) inputs.selection = editor.selectedCodePageText();
    inputs.sourceName = sourceName;
    inputs.useUnderscore = UseUnderscore;
    inputs.useSaveDir = UseSaveDir;
    inputs.saveDirectory = defaultSaveDirectory;
    inputs.saveExtension = saveExtension;
    // The :: selects the free function; the plain name would find this member.
    return ::proposedOutputName(inputs, &IMultiLineEdit::localeTextOf);
}

void MainWindow::saveNoPrompt() {
    // saveText reads the global on the job's thread, so the name has to be set before the job
    // starts.
    outputFileName = proposedOutputName();
    startJob(new SaveThreadFn(this));
}

void MainWindow::saveAs() {
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName(proposedOutputName());
    IFileDialog dialog(IWindow::desktopWindow(), this, settings, IFileDialog::defaultStyle());
    // No job follows a cancelled or failed dialog, so the menus are unlocked here.
    if (!dialog.pressedOK() || dialog.returnCode() != 0) {
        enableFileMenus(true);
        return;
    }
    outputFileName = dialog.fileName(0);
    startJob(new SaveThreadFn(this));
}

// The operation expects the menus locked; should it fail before its job has
// started, nothing else would unlock them.
void MainWindow::runUnderMenuLock(void (MainWindow::*operation)()) {
    enableFileMenus(false);
    try {
        (this->*operation)();
    } catch (...) {
        // After a refused thread startJob has already unlocked the menus; enabling them again
        // changes nothing.
        enableFileMenus(true);
        throw;
    }
}
