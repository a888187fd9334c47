#include "platform/window/clipboard_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>
#include <QByteArray>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

#include "platform/library/posix_io.h"
#include "platform/window/qt/qt_application.h"

extern char** environ;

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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    pid_t pid;
    int failed = posix_spawn(&pid, path.constData(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(ready[1]);
    if (failed == 0) writeAll(input[1], text.constData(), text.size());
    close(input[1]);
    if (failed == 0) {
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
