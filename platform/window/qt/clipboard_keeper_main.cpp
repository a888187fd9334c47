// The clipboard keeper: reads UTF-8 text from standard input, puts it on the
// clipboard, tells its starter on descriptor 3 that it owns the clipboard,
// and ends as soon as another program takes the clipboard.

#include <unistd.h>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "platform/library/posix_io.h"

namespace {

QByteArray readAllInput() {
    QByteArray text;
    char buffer[65536];
    long count;
    while ((count = readSome(0, buffer, sizeof buffer)) > 0) text.append(buffer, count);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QByteArray text = readAllInput();
    QGuiApplication application(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text));
    if (!clipboard->ownsClipboard()) return 1;
    writeAll(3, "k", 1);
    close(3);
    QObject::connect(clipboard, &QClipboard::changed, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QGuiApplication::quit();
    });
    return application.exec();
}
