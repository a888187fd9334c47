/*
 * Filters the key events of the whole application. Qt announces a key with ShortcutOverride before
 * it sends the KeyPress: the first is claimed for the accelerator, the second posts the command.
 * Both search the same table, and a key without a row goes on to Qt untouched.
 */
#include "platform/window/qt/accelerator_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/window/qt/accelerator_keys.h"
#include "platform/window/qt/frame_internals.h"
#include "platform/window/qt/menu_tree.h"

namespace {

class KeyFilter : public QObject {
  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        QEvent::Type type = event->type();
        // The cast to QWidget below holds only for widgets; key events also reach other objects,
        // such as window handles.
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
            !target->isWidgetType()) {
            return false;
        }
        IFrameWindow* frame = FrameInternals::frameOf(static_cast<QWidget*>(target));
        const AcceleratorTableResource* table =
            frame ? FrameInternals::accelerators(*frame) : nullptr;
        const AcceleratorRow* row =
            table ? findAccelerator(*table, *static_cast<QKeyEvent*>(event)) : nullptr;
        if (!row) return false;
        if (type == QEvent::ShortcutOverride) {
            // Taken here, so no shortcut or mnemonic of Qt acts on the key.
            event->accept();
            return true;
        }
        MenuTree* menu = FrameInternals::menu(*frame);
        // A frame without a menu has nothing to disable the command, so it is posted.
        if (!menu || menu->commandEnabled(row->command)) {
            FrameInternals::postCommand(*frame, row->command, ICommandEvent::accelerator);
        }
        return true;
    }
};

}  // namespace

void AcceleratorRouter::install() {
    static KeyFilter* filter = nullptr;
    if (filter) return;
    filter = new KeyFilter;
    // Needs the application object to exist already.
    qApp->installEventFilter(filter);
}
