#include "platform/window/qt/qt_application.h"

#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/library/iexception.h"
#include "platform/window/main_thread_call.h"

namespace {

QApplication* application = nullptr;

// While the application object is being made, Qt's messages wait here: when
// the display cannot be opened they give way to one line of our own.
bool constructing = false;
struct HeldMessage {
    QtMsgType type;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler previousHandler = nullptr;

[[noreturn]] void failWithoutDisplay(const char* detail) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open the display%s%s%s\n", program_invocation_short_name,
                 display && *display ? " " : "", display ? display : "", detail);
    std::fflush(stderr);
    _exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!constructing) {
        previousHandler(type, context, message);
        return;
    }
    if (type == QtFatalMsg) failWithoutDisplay("");
    heldMessages.append({type, message});
}

bool displayNamed() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;  // the user chose; Qt reports its own way
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

}  // namespace

bool isMainThread() {
    return gettid() == getpid();
}

bool qtApplicationExists() {
    return application != nullptr;
}

QApplication& qtApplication() {
    if (application) return *application;
    if (!isMainThread()) throw IInvalidRequest("the window system is started by the main thread");
    if (!displayNamed()) failWithoutDisplay(" (DISPLAY is not set)");

    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    previousHandler = qInstallMessageHandler(holdMessage);
    constructing = true;
    application = new QApplication(argc, argv);
    constructing = false;
    for (const HeldMessage& message : heldMessages) {
        previousHandler(message.type, QMessageLogContext(), message.text);
    }
    heldMessages.clear();
    // Closing the main frame ends the message loop, not the last window that closes.
    QApplication::setQuitOnLastWindowClosed(false);
    startMainThreadCalls();
    return *application;
}
