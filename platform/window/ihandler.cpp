/*
 * Keeps both sides of an attachment in step: the handler's own list of windows and the handler's
 * registration with each of them. Attaching or detaching here updates both.
 */
#include "platform/window/ihandler.h"

#include <algorithm>

#include "platform/window/iwindow.h"

IHandler::~IHandler() {
    while (!windows_.empty()) stopHandlingEventsFor(windows_.back());
}

IHandler& IHandler::handleEventsFor(IWindow* window) {
    if (!window || std::find(windows_.begin(), windows_.end(), window) != windows_.end()) {
        return *this;
    }
    windows_.push_back(window);
    window->addHandler(this);
    return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
    auto found = std::find(windows_.begin(), windows_.end(), window);
    if (found == windows_.end()) return *this;
    // Erased first, so the destructor's loop shrinks on each pass.
    windows_.erase(found);
    window->removeHandler(this);
    return *this;
}
