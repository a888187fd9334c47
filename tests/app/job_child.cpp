// One scenario of the main window in a process of its own, for the paths that
// end the process or need limits or another user:
//   app_job_child SCENARIO
// Runs offscreen in the current directory and reports on standard output
// every message box (answered with Yes where it has one, else OK) and what
// the scenario prints. A scenario that returns prints "returned" and exits
// with its own code; one that the program ends leaves its exit code.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/main_window.h"
#include "resources/command_ids.h"
#include "tests/app/app_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Reports and answers each message box as it appears.
void answerBoxes(const MainWindow& window) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&window] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            const char* owner = box->parentWidget() == window.widget() ? "main"
                                : box->parentWidget() == nullptr       ? "desktop"
                                                                       : "other";
            say("box " + box->windowTitle().toStdString() + "|" + box->text().toStdString() + "|" +
                owner);
            QAbstractButton* button = box->button(QMessageBox::Yes);
            if (!button) button = box->button(QMessageBox::Ok);
            button->click();
        }
    });
    timer->start(5);
}

std::unique_ptr<MainWindow> openWindow() {
    auto window = std::make_unique<MainWindow>(100);
    answerBoxes(*window);
    return window;
}

// Files made from now on can be written but not read, the work file among
// them: the conversion writes it, and the editor's import raises IAccessError.
void makeFilesWriteOnly() {
    ::umask(0466);
}

int convertWithAFailingImport(const std::function<void(MainWindow&)>& then) {
    writeFileBytes("page.html", "<p>text</p>");
    makeFilesWriteOnly();
    autoSaveFileName = "auto.txt";
    auto window = openWindow();
    sourceFileName = "page.html";
    window->startConversion();
    waitForJobs();
    say("convertOk " + std::to_string(window->convertOk) + ", " + lockedEntries(*window));
    then(*window);
    return 1;
}

void saveAs(MainWindow& window, const char* name, const char* text) {
    window.editor.removeAll();
    window.editor.appendText(text);
    outputFileName = name;
    startSaveJob(window);
    waitForJobs();
    say("saved " + std::string(name) + ", " + lockedEntries(window));
}

int exitRemovesTheWorkFile() {
    SaveTemp = 1;
    writeFileBytes("__tmp2__", "kept for an editor\r\n");
    auto window = openWindow();
    sendCommand(*window, kCommandExit);
    return 1;
}

// Another copy of the program converts in the same folder: it holds the
// work file's lock, which this process did not take.
int exitLeavesAWorkFileAnotherCopyHolds() {
    writeFileBytes("__tmp2__", "another copy's text\r\n");
    int held = ::open("__tmp2__", O_RDONLY | O_CLOEXEC);
    ::flock(held, LOCK_EX);
    auto window = openWindow();
    sendCommand(*window, kCommandExit);
    return 1;
}

// A window whose conversion of a large page has started; the job waits for
// the main thread to empty the editor.
std::unique_ptr<MainWindow> startLargeConversion() {
    std::string page;
    while (page.size() < 4 * 1024 * 1024) page += "<p>a line of a large page &amp; more</p>\n";
    writeFileBytes("page.html", page);
    auto window = openWindow();
    sourceFileName = "page.html";
    window->startConversion();
    return window;
}

int exitWhileConverting() {
    auto window = startLargeConversion();
    sendCommand(*window, kCommandExit);
    return 1;
}

int closeWhileConverting() {
    auto window = startLargeConversion();
    window.reset();
    return 1;
}

int closeAfterTheJob() {
    writeFileBytes("page.html", "<p>text</p>");
    auto window = openWindow();
    sourceFileName = "page.html";
    window->startConversion();
    waitForJobs();
    window.reset();
    return 3;
}

int abortAtTheNextCommand() {
    return convertWithAFailingImport(
        [](MainWindow& window) { sendCommand(window, kCommandCtrlBackslash); });
}

int abortAfterStartingAConversion() {
    return convertWithAFailingImport([](MainWindow& window) {
        sourceFileName = "";
        window.startConversion();
    });
}

int abortBeforeExit() {
    return convertWithAFailingImport([](MainWindow& window) { sendCommand(window, kCommandExit); });
}

// The command's job cannot get a thread.
int threadCount() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    int count = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "Threads: %d", &count) == 1) break;
    }
    std::fclose(status);
    return count;
}

// Handles events until the process has kept its number of threads for 300 ms
// (at most 5 s).
void waitForThreadsToSettle() {
    int last = threadCount();
    QElapsedTimer total, steady;
    total.start();
    steady.start();
    while (steady.elapsed() < 300 && total.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ::usleep(10000);
        int now = threadCount();
        if (now != last) {
            last = now;
            steady.restart();
        }
    }
}

int threadRefusedTo(unsigned long command) {
    writeFileBytes("page.html", "<p>text</p>");
    auto window = openWindow();
    sourceFileName = "page.html";
    // Qt starts the threads a box needs with the first box, some of them
    // only after it has closed: wait until no more are coming.
    window->showAbout();
    waitForThreadsToSettle();
    rlimit threads;
    ::getrlimit(RLIMIT_NPROC, &threads);
    rlimit none = {0, threads.rlim_max};
    ::setrlimit(RLIMIT_NPROC, &none);
    bool answered = sendCommand(*window, command);
    // The sanitizers' checks at the end need a thread again.
    ::setrlimit(RLIMIT_NPROC, &threads);
    say("answered " + std::to_string(answered) + ", " + lockedEntries(*window));
    return 4;
}

int threadRefused() {
    return threadRefusedTo(kCommandReloadSource);
}

int saveThreadRefused() {
    return threadRefusedTo(kCommandSaveNoPrompt);
}

int unreadableSource() {
    writeFileBytes("page.html", "<p>text</p>");
    ::chmod("page.html", 0);
    auto window = openWindow();
    sourceFileName = "page.html";
    window->startConversion();
    waitForJobs();
    say("title " + std::string(window->title.text().c_str()) + ", " + lockedEntries(*window));
    return 5;
}

int saveOverAReadOnlyFile() {
    writeFileBytes("out.txt", "old");
    ::chmod("out.txt", 0444);
    auto window = openWindow();
    saveAs(*window, "out.txt", "new");
    return 5;
}

int saveInAReadOnlyDirectory() {
    ::mkdir("folder", 0755);
    writeFileBytes("folder/out.txt", "old");
    ::chmod("folder", 0555);
    auto window = openWindow();
    saveAs(*window, "folder/out.txt", "new");
    saveAs(*window, "folder/new.txt", "new");
    return 5;
}

// The file-size limit stands for a full disk.
int saveOnAFullDisk() {
    writeFileBytes("out.txt", "old text");
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = {4, 4};
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto window = openWindow();
    saveAs(*window, "out.txt", "a text longer than the limit");
    saveAs(*window, "new.txt", "a text longer than the limit");
    return 5;
}

struct Scenario {
    const char* name;
    int (*run)();
};
const Scenario kScenarios[] = {
    {"exit-removes-the-work-file", exitRemovesTheWorkFile},
    {"exit-leaves-a-work-file-another-copy-holds", exitLeavesAWorkFileAnotherCopyHolds},
    {"exit-while-converting", exitWhileConverting},
    {"close-while-converting", closeWhileConverting},
    {"close-after-the-job", closeAfterTheJob},
    {"abort-at-the-next-command", abortAtTheNextCommand},
    {"abort-after-starting-a-conversion", abortAfterStartingAConversion},
    {"abort-before-exit", abortBeforeExit},
    {"thread-refused", threadRefused},
    {"save-thread-refused", saveThreadRefused},
    {"unreadable-source", unreadableSource},
    {"save-over-a-read-only-file", saveOverAReadOnlyFile},
    {"save-in-a-read-only-directory", saveInAReadOnlyDirectory},
    {"save-on-a-full-disk", saveOnAFullDisk},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    for (const Scenario& scenario : kScenarios) {
        if (std::strcmp(scenario.name, argv[1]) != 0) continue;
        int code = scenario.run();
        say("returned");
        return code;
    }
    return 2;
}
