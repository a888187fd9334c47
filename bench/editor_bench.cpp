// How fast the editor of the window layer shows a large text, in a real X
// server. Times are taken in this process, from the event (or the call) to
// the end of the editor's first paint after it:
//   editor-bench FILE RUNS
// FILE is imported from a worker thread as a job does (its last byte is
// not loaded); RUNS is how often each Word Wrap toggle is timed. Prints
// Markdown table rows; medians of several runs.

#include <malloc.h>
#include <unistd.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/iframe_window.h"
#include "platform/window/imulti_line_edit.h"
#include "tests/support/paint_watch.h"

namespace {

PaintWatch* watch;
QAbstractScrollArea* area;

void runEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Milliseconds from the start of action to the end of the first paint
// after it has returned.
double timeToPaint(const std::function<void()>& action) {
    runEvents();
    double start = watch->now();
    watch->reset();
    action();
    double actionEnd = watch->now();
    while (watch->lastEnd() < actionEnd && watch->now() - start < 60000) runEvents();
    return watch->lastEnd() - start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianOf(int runs, const std::function<double()>& measure) {
    std::vector<double> values;
    for (int i = 0; i < runs; ++i) values.push_back(measure());
    return median(values);
}

long rssKiB() {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void row(const std::string& text, const std::string& figure, double ms) {
    std::printf("| %s | %s | %.1f |\n", text.c_str(), figure.c_str(), ms);
    std::fflush(stdout);
}

// Imports file from a worker thread as a job does; answers the time to the
// end of the import and to the end of the paint after it.
std::pair<double, double> importAsAJob(IMultiLineEdit& editor, const std::string& file) {
    editor.removeAll();
    runEvents();
    std::atomic<bool> done = false;
    double start = watch->now();
    double imported = 0;
    std::thread job([&] {
        editor.importFromFile(file.c_str());
        editor.moveCursorToLine(0);
        imported = watch->now();
        done = true;
    });
    while (!done) runEvents();
    job.join();
    watch->reset();
    area->viewport()->update();
    while (watch->lastEnd() < imported) runEvents();
    return {imported - start, watch->lastEnd() - start};
}

void postKey(int key, const QString& text = QString()) {
    QWidget* target = area;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void postWheel(int steps) {
    QPoint at = area->viewport()->rect().center();
    QCoreApplication::postEvent(
        area->viewport(),
        new QWheelEvent(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
}

// The figures that every text shares: toggles, typing, blink and scrolling.
void interact(IMultiLineEdit& editor, const std::string& name, int runs) {
    row(name, "Word Wrap off", medianOf(runs, [&] {
            double off = timeToPaint([&] { editor.disableWordWrap(); });
            timeToPaint([&] { editor.enableWordWrap(); });
            return off;
        }));
    row(name, "Word Wrap on", medianOf(runs, [&] {
            timeToPaint([&] { editor.disableWordWrap(); });
            return timeToPaint([&] { editor.enableWordWrap(); });
        }));
    editor.moveCursorToLine(0);
    row(name, "key press",
        medianOf(9, [&] { return timeToPaint([] { postKey(Qt::Key_X, "x"); }); }));
    editor.undo();
    // The cursor blinks while nothing else happens: the longest paint in 2 s.
    runEvents();
    watch->reset();
    double idle = watch->now();
    while (watch->now() - idle < 2000) runEvents();
    row(name, "cursor blink paint (longest of " + std::to_string(watch->paints()) + ")",
        watch->longest());
    row(name, "page down",
        medianOf(9, [&] { return timeToPaint([] { postKey(Qt::Key_PageDown); }); }));
    row(name, "wheel 3 lines", medianOf(9, [&] { return timeToPaint([] { postWheel(1); }); }));
    row(name, "scroll bar to the middle", medianOf(3, [&] {
            return timeToPaint([] {
                QScrollBar* bar = area->verticalScrollBar();
                bar->setValue(bar->value() == bar->maximum() / 2 ? 0 : bar->maximum() / 2);
            });
        }));
}

void measureText(IMultiLineEdit& editor, const std::string& name, const std::string& file,
                 size_t textBytes, int runs) {
    malloc_trim(0);
    long before = rssKiB();
    auto [imported, shown] = importAsAJob(editor, file);
    long after = rssKiB();
    // The first load alone says what memory the text takes; its time is
    // the median of three loads.
    std::vector<double> imports{imported}, paints{shown};
    for (int load = 1; load < 3; ++load) {
        auto [again, againShown] = importAsAJob(editor, file);
        imports.push_back(again);
        paints.push_back(againShown);
    }
    row(name, "import to all text in the editor", median(imports));
    row(name, "import to its first paint", median(paints));
    std::printf("| %s | RSS growth over the load: %.1f MiB, %.2f x the text's %zu bytes | |\n",
                name.c_str(), (after - before) / 1024.0, (after - before) * 1024.0 / textBytes,
                textBytes);
    interact(editor, name, runs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor-bench FILE RUNS\n");
        return 2;
    }
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    IMultiLineEdit editor(101, &frame, &frame);
    frame.setClient(&editor);
    frame.sizeTo(ISize(1000, 700));
    frame.show();
    editor.setFocus();
    area = static_cast<QAbstractScrollArea*>(editor.widget());
    watch = new PaintWatch(area->viewport());
    double start = watch->now();
    while (watch->now() - start < 500) runEvents();

    std::string file = argv[1];
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    size_t textBytes = static_cast<size_t>(in.tellg()) - 1;
    // The toggles of a long line are slow enough before the view is fast.
    int runs = std::atoi(argv[2]);
    measureText(editor, file.substr(file.rfind('/') + 1), file, textBytes, runs);
    return 0;
}
