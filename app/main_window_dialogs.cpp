// The default save and load folders and the output extension.

#include <memory>

#include "app/default_value_dialogs.h"
#include "app/entry_normalisation.h"
#include "app/globals.h"
#include "app/main_window.h"

namespace {

constexpr unsigned long kCancelled = 2;

}  // namespace

void MainWindow::editDefaultDirectory(int selector) {
    bool loadPath = selector == kLoadPath;
    // The dialog edits this local copy, so Cancel leaves the globals as they were. It is declared
    // before the dialog, which keeps a pointer to it, and so outlives it.
    IString entry = loadPath ? loadDirectoryOfMask(defaultLoadMask) : defaultSaveDirectory;
    auto dialog = std::make_unique<DefaultDirectoryDialog>(&entry, this);
    dialog->showModally();
    if (dialog->result() == kCancelled) return;
    if (loadPath) {
        defaultLoadMask = normalisedDirectory(entry) + kLoadPattern;
    } else {
        defaultSaveDirectory = normalisedDirectory(entry);
    }
}

void MainWindow::editDefaultExtent() {
    IString entry = saveExtension;
    auto dialog = std::make_unique<DefaultExtentDialog>(&entry, this);
    dialog->showModally();
    if (dialog->result() == kCancelled) return;
    // An entry of nothing but white space leaves the extension empty.
    saveExtension = normalisedExtension(entry);
}
