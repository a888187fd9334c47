/*
 * Puts a status bar into a frame's main window and shows the string resources of menu items in it.
 * The frame is told of the area on construction and again on destruction, so it must outlive the
 * area.
 */
#include "platform/window/iinfo_area.h"

#include <QFile>
#include <QMainWindow>
#include <QStatusBar>

#include "platform/library/resource_module.h"
#include "platform/window/iframe_window.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/frame_internals.h"

namespace {

// Runs before the IWindow base is built. The frame's widget must already exist and be a
// QMainWindow, since the cast does not check it.
QStatusBar* makeInfoLine(IFrameWindow* frame) {
    return onMainThread([&] {
        auto* line = new QStatusBar;
        static_cast<QMainWindow*>(frame->widget())->setStatusBar(line);
        return line;
    });
}

}  // namespace

IInfoArea::IInfoArea(IFrameWindow* frame, unsigned long id)
    : IWindow(id, makeInfoLine(frame)), frame_(frame) {
    onMainThread([&] { FrameInternals::setInfoArea(*frame_, this); });
}

IInfoArea::~IInfoArea() {
    onMainThread([&] { FrameInternals::setInfoArea(*frame_, nullptr); });
}

IInfoArea& IInfoArea::showHelpFor(unsigned long id) {
    onMainThread([&] {
        auto* line = static_cast<QStatusBar*>(widget());
        // Without a widget nothing is shown, and text() answers an empty string.
        if (!line) return;
        const char* help = id ? findResourceString(id) : nullptr;
        if (help) {
            line->showMessage(QFile::decodeName(help));
        } else {
            line->clearMessage();
        }
    });
    return *this;
}

IString IInfoArea::text() const {
    return onMainThread([&] {
        auto* line = static_cast<QStatusBar*>(widget());
        return IString(line ? QFile::encodeName(line->currentMessage()).toStdString() : "");
    });
}
