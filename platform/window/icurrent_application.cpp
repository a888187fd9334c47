/*
 * Runs the message loop and ends the process, both on the main thread. Either way out, the loop's
 * return or the immediate exit, hands the clipboard on first.
 */
#include "platform/window/icurrent_application.h"

#include <unistd.h>
#include <QApplication>
#include <exception>

#include "platform/library/iexception.h"
#include "platform/window/clipboard_keeper.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/event_delivery.h"
#include "platform/window/qt/qt_application.h"

ICurrentApplication& IApplication::current() {
    static ICurrentApplication application;
    return application;
}

ICurrentApplication& ICurrentApplication::setArgs(int argc, char** argv) {
    argc_ = argc;
    argv_ = argv;
    return *this;
}

ICurrentApplication& ICurrentApplication::run() {
    if (!isMainThread()) throw IInvalidRequest("the message loop runs on the main thread");
    qtApplication().exec();
    // The process ends soon after the loop; the clipboard must outlive it.
    keepClipboardAfterExit();
    // Raised again only after the hand-over, so an escaped exception cannot skip it.
    if (std::exception_ptr escaped = takeEscapedException()) std::rethrow_exception(escaped);
    return *this;
}

void ICurrentApplication::exit() {
    onMainThread([] {
        if (qtApplicationExists()) keepClipboardAfterExit();
        _exit(0);
    });
    // The lambda has already ended the process; this call keeps the noreturn promise.
    _exit(0);
}
