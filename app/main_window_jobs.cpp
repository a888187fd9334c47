// The jobs: their starters, the three workers, the menu lock, the abort check
// and the window's side of the conversion.

#include "app/globals.h"
#include "app/main_window.h"
#include "app/message_box_styles.h"
#include "app/settings_file.h"
#include "app/thread_functions.h"
#include "convert/strip_source.h"
#include "platform/library/iexception.h"
#include "platform/library/ithread.h"
#include "platform/runtime/memory_file.h"
#include "platform/window/icurrent_application.h"
#include "platform/window/ievent.h"
#include "platform/window/main_thread_call.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"

namespace {

// The menu lock's entries, in the order they change.
constexpr unsigned long kLockedEntries[] = {
    kFileMenu,
    kEditMenu,
    kOptionsMenu,
    kCommandOpenFile,
    kCommandSaveAs,
    kCommandReloadSource,
    kCommandReloadRawHtml,
    kCommandSaveNoPrompt,
    kCommandPrint,
};

// However the conversion ends, the stage files that keep its source's pages
// let the source go, so it can be removed or its disk unmounted.
struct SourceLetGo {
    SourceLetGo() = default;
    // Copying is ruled out because the destructor of a copy would release the mapped files a
    // second time, possibly while the conversion still uses them.
    SourceLetGo(const SourceLetGo&) = delete;
    SourceLetGo& operator=(const SourceLetGo&) = delete;
    ~SourceLetGo() { rt::releaseMappedFiles(); }
};

}  // namespace

void MainWindow::startConversion() {
    // The worker gets its input from sourceName through conversionSource, so it is set before the
    // job starts. An empty name still resets the title but starts nothing.
    sourceName = sourceFileName;
    title.setObjectText(sourceName);
    title.setViewText(kStringVersion);
    if (!sourceName.empty()) {
        // The lock precedes the start: a short job could otherwise unlock the menus before they
        // were locked, and they would then stay disabled.
        enableFileMenus(false);
        startJob(new ConvertThreadFn(this));
    }
    // The new job may still be running at this point, so a failure it records later is noticed at
    // the next command, where command() makes the same check.
    abortIfConversionFailed();
}

void MainWindow::startRawLoad() {
    title.setObjectText(sourceName);
    title.setViewText(kStringVersion);
    if (sourceName.empty()) return;
    enableFileMenus(false);
    startJob(new RawLoadThreadFn(this));
}

void MainWindow::startJob(IThreadFn* function) {
    try {
        // Once the thread exists the job may run and even finish before the next line, so after
        // giving up its reference the starter no longer touches function.
        IThread thread(IReference<IThreadFn>(function), IThread::defaultAutoInitPM());
        function->removeRef();
    } catch (const IException&) {
        // No job will unlock the menus, so the refusal does.
        function->removeRef();
        enableFileMenus(true);
        throw;
    }
}

void MainWindow::convertSource() {
    editor.removeAll();
    {
        // The inner block ends the guard's life before the menus are unlocked, so the source is
        // released before the user can start another job; it is released as well when stripSource
        // throws.
        SourceLetGo letGo;
        // stripSource works back through the ConversionWindow overrides below; convertOk, tested
        // after it, is set by setConvertOk.
        stripSource(*this);
    }
    editor.moveCursorToLine(0);
    if (convertOk == 0) title.setViewText(kStringUnableToOpen);
    enableFileMenus(true);
}

void MainWindow::loadRawSource() {
    editor.removeAll();
    bool failed = false;
    if (!sourceName.empty()) {
        try {
            // The exception stops here so that the unlock at the end is still reached; the failure
            // shows only as a text in the title.
            editor.importFromFile(sourceName);
        } catch (const IException&) {
            failed = true;
        }
    }
    editor.moveCursorToLine(0);
    if (failed) title.setViewText(kStringUnableToOpen);
    enableFileMenus(true);
}

void MainWindow::saveText() {
    // State 0 writes at once and state 1 asks first. Any other state, like an empty name, writes
    // nothing, leaves written at 0 and so ends in the write error.
    int state = fileAccessState(outputFileName);
    unsigned long written = 0;
    bool declined = false;
    if (!outputFileName.empty() && state == 0) written = editor.exportToFile(outputFileName);
    if (!outputFileName.empty() && state == 1) {
        IMessageBox question(this);
        question.setTitle(kStringVersion);
        if (question.show(kStringOverwrite, kYesNoQueryBox, 0) == IMessageBox::yes) {
            written = editor.exportToFile(outputFileName);
        } else {
            declined = true;
        }
    }
    // A declined overwrite also leaves written at 0, so declined is what keeps a deliberate No
    // from being shown as an error.
    if (!declined && written == 0) {
        IMessageBox error(this);
        error.setTitle(kStringVersion);
        error.show(kStringWriteError, kInformationBox, 0);
    }
    enableFileMenus(true);
}

void MainWindow::enableFileMenus(bool on) {
    // The first unlock also enables the save, reload and print items that the constructor
    // disabled.
    for (unsigned long entry : kLockedEntries) menuBar.enableItem(entry, on);
}

void MainWindow::abortIfConversionFailed() {
    if (conversionFailed == 0) return;
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle("Exception Caught");
    box.show("Uknown error - program will abort", kPlainBox, 0);
    IApplication::current().exit();
}

void MainWindow::reportJobException(const IException& exception) {
    // The job's thread hands the report to the main thread. The event is made only because
    // handleException takes one; it stands for no real window event.
    onMainThread([&] {
        IEvent event(this);
        // The handlers take the exception as the event dispatch hands it
        // over; they only read it.
        IWindow::handleException(const_cast<IException&>(exception), event);
    });
    // A worker that threw did not reach its own unlock, so it is made up for here.
    enableFileMenus(true);
}

const IString& MainWindow::conversionSource() const {
    return sourceName;
}

// convertSource reads the value on the same thread once stripSource has returned.
void MainWindow::setConvertOk(int ok) {
    convertOk = ok;
}

void MainWindow::importText(const IString& fileName) {
    editor.importFromFile(fileName);
}

unsigned long MainWindow::exportText(const IString& fileName) {
    return editor.exportToFile(fileName);
}

void MainWindow::setStatusText(unsigned long stringId) {
    title.setViewText(stringId);
}

void MainWindow::showConversionError(unsigned long titleId, const char* text) {
    IMessageBox box(this);
    box.setTitle(titleId);
    box.show(text, kInformationBox, 0);
}
