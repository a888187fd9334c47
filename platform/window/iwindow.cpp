/*
 * Carries out window operations on a Qt widget that may vanish at any time, so each operation
 * looks the widget up again inside its main-thread call and does nothing, or answers an empty
 * value, when it is gone. Qt measures y downwards from the top, and the position and size
 * operations convert. Events pass through the window's handler list, and an IException from there
 * goes to one handler shared by the whole application.
 */
#include "platform/window/iwindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/library/iexception.h"
#include "platform/window/ihandler.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/qt_application.h"
#include "platform/window/window_exception_handler.h"

struct IWindow::Data {
    unsigned long id;
    // Turns null when Qt destroys the widget, for example together with its parent, so the
    // destructor never deletes it twice.
    QPointer<QWidget> widget;
    Ownership ownership;
    std::vector<IHandler*> handlers;  // in the order of attachment
};

namespace {

WindowExceptionHandler* installedHandler = nullptr;

class DesktopWindow : public IWindow {
  public:
    // There is no widget here, so the operations that would move, size or show one are overridden
    // to do nothing.
    DesktopWindow() : IWindow(1, nullptr) {}
    IWindow& show(bool) override { return *this; }
    IWindow& sizeTo(const ISize&) override { return *this; }
    IWindow& moveTo(const IPoint&) override { return *this; }
    IPoint position() const override { return IPoint(); }
    ISize size() const override {
        return onMainThread([] {
            // Comes first because the screen can be asked for only once the application object
            // exists.
            qtApplication();
            QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
            return ISize(desktop.width(), desktop.height());
        });
    }
};

// Height of the area in which widget's position is measured: its parent, or
// the desktop for a top-level widget.
long referenceHeight(const QWidget* widget) {
    if (const QWidget* parent = widget->parentWidget()) return parent->height();
    return QGuiApplication::primaryScreen()->virtualGeometry().height();
}

}  // namespace

IWindow::IWindow(unsigned long id, QWidget* widget, Ownership ownership)
    : data_(new Data{id, widget, ownership, {}}) {}

// Each stopHandlingEventsFor has to take its handler off this list, or the loop would not end. The
// handlers go before the widget does.
IWindow::~IWindow() {
    while (!data_->handlers.empty()) data_->handlers.back()->stopHandlingEventsFor(this);
    if (data_->ownership == Ownership::owned) onMainThread([&] { delete data_->widget.data(); });
}

unsigned long IWindow::id() const {
    return data_->id;
}

// Does not switch threads: use the result on the main thread, within the same call that fetched
// it.
QWidget* IWindow::widget() const {
    return data_->widget.data();
}

IWindow& IWindow::show(bool showWindow) {
    onMainThread([&] {
        if (QWidget* w = widget()) w->setVisible(showWindow);
    });
    return *this;
}

bool IWindow::isVisible() const {
    return onMainThread([&] { return widget() && widget()->isVisible(); });
}

IWindow& IWindow::setFocus() {
    onMainThread([&] {
        if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
    });
    return *this;
}

IWindow& IWindow::sizeTo(const ISize& size) {
    onMainThread([&] {
        QWidget* w = widget();
        if (!w) return;
        QRect old = w->geometry();
        // The lower edge stays in place, since the origin is the lower-left corner. With y 100 and
        // height 200 the bottom is 300; a new height of 50 gives y 250.
        long bottom = old.y() + old.height();
        w->setGeometry(old.x(), bottom - size.height(), size.width(), size.height());
    });
    return *this;
}

IWindow& IWindow::moveTo(const IPoint& position) {
    onMainThread([&] {
        QWidget* w = widget();
        if (!w) return;
        // In a parent 600 high, a window 100 high moved to y 10 gets Qt's y 600 - 10 - 100 = 490.
        // position() computes the inverse.
        w->move(position.x(), referenceHeight(w) - position.y() - w->height());
    });
    return *this;
}

IPoint IWindow::position() const {
    return onMainThread([&] {
        QWidget* w = widget();
        if (!w) return IPoint();
        return IPoint(w->x(), referenceHeight(w) - w->y() - w->height());
    });
}

ISize IWindow::size() const {
    return onMainThread([&] {
        QWidget* w = widget();
        return w ? ISize(w->width(), w->height()) : ISize();
    });
}

IWindow* IWindow::desktopWindow() {
    static DesktopWindow desktop;
    return &desktop;
}

WindowExceptionHandler* IWindow::setExceptionHandler(WindowExceptionHandler* handler) {
    // Reading the old handler and storing the new one is a single main-thread call, so no other
    // change can come between.
    return onMainThread([&] { return std::exchange(installedHandler, handler); });
}

WindowExceptionHandler* IWindow::exceptionHandler() {
    return onMainThread([] { return installedHandler; });
}

WindowExceptionHandler::~WindowExceptionHandler() {
    onMainThread([&] {
        // A handler that was replaced earlier must leave its successor installed.
        if (installedHandler == this) installedHandler = nullptr;
    });
}

bool IWindow::handleException(IException& exception, IEvent& event) {
    return installedHandler && installedHandler->handleException(exception, event);
}

bool IWindow::dispatch(IEvent& event) {
    try {
        // A handler may detach itself or others while it runs.
        std::vector<IHandler*> handlers = data_->handlers;
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            // The copy may hold a handler detached since the loop began, perhaps destroyed too, so
            // its pointer is only compared until it is found in the live list. A handler attached
            // meanwhile waits for the next event.
            if (std::find(data_->handlers.begin(), data_->handlers.end(), *it) ==
                data_->handlers.end()) {
                continue;
            }
            if ((*it)->dispatchHandlerEvent(event)) return true;
        }
        return false;
    } catch (IException& exception) {
        if (handleException(exception, event)) return true;
        // Raises the original object again, so its derived type is kept.
        throw;
    }
}

void IWindow::addHandler(IHandler* handler) {
    data_->handlers.push_back(handler);
}

void IWindow::removeHandler(IHandler* handler) {
    auto& handlers = data_->handlers;
    // Takes out every entry of the handler; one that is not attached changes nothing.
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}
