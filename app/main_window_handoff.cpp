// Exit to Word Processor: the text goes to the clipboard or stays in the work
// file, the user's script tgr_cmd.cmd starts, and the program ends.

#include <sys/types.h>

#include "app/globals.h"
#include "app/main_window.h"
#include "convert/work_file.h"
#include "platform/system/session.h"
#include "platform/window/clipboard_keeper.h"
#include "platform/window/icurrent_application.h"

void MainWindow::exitToWordProcessor() {
    hide();
    if (ToClipboard == 1) copyWholeText();
    // The keeper holds the clipboard before the script starts, so the text is
    // there however soon the script reads it, and after the program has ended.
    keepClipboardAfterExit();
    if (SaveTemp == 0) removeWorkFileUnlessHeld();
    launchExternalEditor();
    IApplication::current().exit();
}

// An empty editor copies nothing: the clipboard keeps what it held. A copy
// that fails shows the window again before the failure is reported, and the
// program goes on: the text would be lost with the program otherwise.
void MainWindow::copyWholeText() {
    editor.selectRange(IRange(0, IRange::kEnd));
    if (!editor.hasSelectedText()) return;
    try {
        editor.copy();
    } catch (...) {
        show();
        throw;
    }
}

// The interpreter runs the script in a session of its own, invisible, with
// this program's environment; nobody waits for it. The position and size are
// not applied to an invisible session.
bool MainWindow::launchExternalEditor() {
    char objectBuffer[256] = {};
    STARTDATA start;
    start.Related = SSF_RELATED_INDEPENDENT;
    start.FgBg = SSF_FGBG_FORE;
    start.TraceOpt = SSF_TRACEOPT_NONE;
    start.PgmTitle = "Test Program";
    start.PgmName = "CMD.EXE";
    start.PgmInputs = "/C tgr_cmd.cmd";
    start.TermQ = nullptr;
    start.Environment = nullptr;
    start.InheritOpt = SSF_INHERTOPT_PARENT;
    start.SessionType = SSF_TYPE_WINDOWABLEVIO;
    start.IconFile = nullptr;
    start.PgmHandle = 0;
    start.PgmControl = SSF_CONTROL_INVISIBLE;
    start.InitXPos = 30;
    start.InitYPos = 40;
    start.InitXSize = 200;
    start.InitYSize = 140;
    start.Reserved = 0;
    start.ObjectBuffer = objectBuffer;
    start.ObjectBuffLen = sizeof objectBuffer;
    unsigned long sessionId = 0;
    pid_t processId = 0;
    return DosStartSession(&start, &sessionId, &processId) != 0;
}
