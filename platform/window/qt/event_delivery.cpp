#include "platform/window/qt/event_delivery.h"

#include <QCoreApplication>

#include "platform/window/iwindow.h"

namespace {

std::exception_ptr escaped;

}  // namespace

bool deliverEvent(IWindow& window, IEvent& event) {
    // Once an exception ends the loop, events still queued are dropped.
    if (escaped) return false;
    try {
        return window.dispatch(event);
    } catch (...) {
        if (!escaped) escaped = std::current_exception();
        QCoreApplication::exit(0);
        return false;
    }
}

std::exception_ptr takeEscapedException() {
    return std::exchange(escaped, nullptr);
}
