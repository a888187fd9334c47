#include "platform/window/clipboard_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <QByteArray>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

#include "platform/library/posix_io.h"
#include "platform/system/child_process.h"
#include "platform/window/qt/qt_application.h"

namespace {

constexpr int kReadyTimeoutMs = 3000;

// The keeper lives beside the executable, or in ../libexec when installed.
QByteArray keeperPath() {
    QString directory = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    directory = QFileInfo(directory).absolutePath();
    for (const char* place : {"/", "/../libexec/"}) {
        QString candidate = directory + QLatin1String(place) + QLatin1String(CLIPBOARD_KEEPER_NAME);
        if (QFileInfo(candidate).isExecutable()) return QFile::encodeName(candidate);
    }
    return {};
}

// Starts the keeper in a session of its own with text on its standard input
// and waits until it reports (on descriptor 3) that it owns the clipboard.
void startKeeper(const QByteArray& path, const QByteArray& text) {
    int input[2], ready[2];
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(ready, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    SpawnSetup setup{.input = input[0], .extra = ready[1], .detached = true};
    bool started = spawn({path.toStdString()}, setup) >= 0;
    close(input[0]);
    close(ready[1]);
    if (started) writeAll(input[1], text.constData(), text.size());
    close(input[1]);
    if (started) {
        pollfd wait = {ready[0], POLLIN, 0};
        poll(&wait, 1, kReadyTimeoutMs);
    }
    close(ready[0]);
}

}  // namespace

void keepClipboardAfterExit() {
    if (!qtApplicationExists() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Once the loop has ended, Qt never learns that a keeper took the
    // clipboard, so a second hand-over would start a second keeper.
    static bool handedOver = false;
    if (handedOver) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard()) return;
    handedOver = true;
    QByteArray path = keeperPath();
    if (path.isEmpty()) return;
    startKeeper(path, clipboard->text().toUtf8());
}
