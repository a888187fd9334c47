// The window layer's editor with a text loaded from a worker thread, as a
// job loads it, for timing real key strokes in a real X server:
//   long_line_probe FILE
// prints "loaded" once the text is in the editor, then for every key press
// that reaches the editor "painted MS": the milliseconds from the key's
// arrival to the end of the editor's next paint.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <thread>

#include "platform/window/icurrent_application.h"
#include "platform/window/iframe_window.h"
#include "platform/window/imulti_line_edit.h"
#include "tests/support/paint_watch.h"

namespace {

// Reports the time from each key press on the editor to the paint after it.
class KeyTimer : public QObject {
  public:
    KeyTimer(QWidget* editor, PaintWatch& watch) : editor_(editor), watch_(watch) {}

    void painted() {
        if (pressed_ < 0 || watch_.lastEnd() < pressed_) return;
        std::printf("painted %.1f\n", watch_.lastEnd() - pressed_);
        std::fflush(stdout);
        pressed_ = -1;
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == editor_ && event->type() == QEvent::KeyPress && pressed_ < 0) {
            pressed_ = watch_.now();
        }
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [this] { painted(); }, Qt::QueuedConnection);
        return false;
    }

  private:
    QWidget* editor_;
    PaintWatch& watch_;
    double pressed_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    IMultiLineEdit editor(101, &frame, &frame);
    frame.setClient(&editor);
    frame.sizeTo(ISize(800, 600));
    editor.setFocus();
    frame.show();
    auto* area = static_cast<QAbstractScrollArea*>(editor.widget());
    PaintWatch watch(area->viewport());
    KeyTimer keys(area, watch);
    area->installEventFilter(&keys);
    area->viewport()->installEventFilter(&keys);
    std::thread job([&] {
        editor.importFromFile(argv[1]);
        editor.moveCursorToLine(0);
        std::printf("loaded\n");
        std::fflush(stdout);
    });
    job.detach();
    IApplication::current().run();
    return 0;
}
