/*
 * Resets the shared globals, sends commands, starts and awaits jobs, and turns menu state into
 * plain values that tests can compare. The globals have to be set before a window is opened, since
 * the window takes its marks from them. A test that starts a job must wait for it before the
 * window goes.
 */
#include "tests/app/app_test_support.h"

#include <cstdio>
#include <cstdlib>

#include <QPlainTextEdit>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/thread_functions.h"
#include "platform/library/ithread.h"
#include "platform/window/ievent.h"
#include "resources/command_ids.h"
#include "resources/menu_100.h"
#include "tests/window/qt_test_support.h"

namespace {

// Order matters: expected strings in the tests list the states in this sequence.
constexpr unsigned long kLockEntries[] = {kFileMenu,
                                          kEditMenu,
                                          kOptionsMenu,
                                          kCommandOpenFile,
                                          kCommandSaveAs,
                                          kCommandReloadSource,
                                          kCommandReloadRawHtml,
                                          kCommandSaveNoPrompt,
                                          kCommandPrint};

}  // namespace

void resetGlobals() {
    NoNL = NoBR = AddUrl = MixUrl = SaveTemp = ToClipboard = UseSaveDir = UseLoadDir = 0;
    UseUnderscore = 1;
    startWithFile = 0;
    conversionFailed = 0;
    Xpoint = Ypoint = 100;
    Xsize = 500;
    Ysize = 320;
    // Listed by address so that the assignment reaches the globals themselves and not copies in
    // the list.
    for (IString* name : {&sourceFileName, &autoSaveFileName, &outputFileName, &settingsFileName,
                          &defaultSaveDirectory, &defaultLoadMask}) {
        *name = "";
    }
    saveExtension = "txt";
}

bool waitForJobs(int timeoutMs) {
    if (runEventsUntil([] { return WindowThreadFn::jobsAlive() == 0; }, timeoutMs)) return true;
    // A window destroyed under a running job ends the process with exit code
    // 0, which would hide this hang and every failure before it.
    std::fprintf(stderr, "a job did not end within %d ms\n", timeoutMs);
    std::abort();
}

bool sendCommand(MainWindow& window, unsigned long id) {
    // The event lives on the stack, and dispatch is done with it on return. True does not mean
    // success: Copy without a selection also answers true, after the exception handler has shown a
    // box.
    ICommandEvent event(&window, id, ICommandEvent::accelerator);
    return window.dispatch(event);
}

void startSaveJob(MainWindow& window) {
    window.enableFileMenus(false);
    IThreadFn* function = new SaveThreadFn(&window);
    IThread thread(IReference<IThreadFn>(function), IThread::defaultAutoInitPM());
    // Gives up the reference held here once the thread has been handed its own; function must not
    // be used past this line.
    function->removeRef();
}

std::string lockedEntries(const MainWindow& window) {
    std::string states;
    for (unsigned long entry : kLockEntries) {
        if (!states.empty()) states += ' ';
        states += std::to_string(entry) + (window.menuBar.isItemEnabled(entry) ? ":1" : ":0");
    }
    return states;
}

std::string lockedEntriesAll(bool enabled) {
    std::string states;
    for (unsigned long entry : kLockEntries) {
        if (!states.empty()) states += ' ';
        states += std::to_string(entry) + (enabled ? ":1" : ":0");
    }
    return states;
}

std::vector<unsigned long> checkedItems(const MainWindow& window) {
    std::vector<unsigned long> checked;
    // Marks come out in table order, which is not numeric order: 1063 stands before 1027.
    for (std::size_t i = 0; i < kMenu100.count; ++i) {
        const MenuRow& row = kMenu100.rows[i];
        if (row.kind != MenuRowKind::separator && window.menuBar.isItemChecked(row.id)) {
            checked.push_back(row.id);
        }
    }
    return checked;
}

int cursorPosition(const MainWindow& window) {
    // The cast is unchecked, so it relies on the editor's widget being a QPlainTextEdit. Positions
    // count from 0 at the start of the text.
    return static_cast<QPlainTextEdit*>(window.editor.widget())->textCursor().position();
}
