/*
 * Splits a name at its last slash, checks the folder part on disk and gives the rest to either the
 * filter or the name field.
 */
#include "platform/window/qt/file_dialog_start.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool holdsWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) ||
           name.contains(QLatin1Char('['));
}

// The existing folder that the folder part of name names, else the current one.
QString folderOf(const QString& name) {
    qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QDir::currentPath();
    // For "/a.txt" the part before the slash is empty, so the root is named outright.
    QString folder = slash == 0 ? QStringLiteral("/") : name.left(slash);
    QFileInfo info(QDir::current(), folder);
    return info.isDir() ? info.absoluteFilePath() : QDir::currentPath();
}

QString bareName(const QString& name) {
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole name stays.
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

FileDialogStart fileDialogStart(const QString& initialName, bool openMode) {
    if (openMode && holdsWildcard(initialName)) {
        return {folderOf(initialName), bareName(initialName), QString()};
    }
    return {folderOf(initialName), QString(), bareName(initialName)};
}
