#pragma once
// Where the file dialog starts for an initial file name (in the locale's
// encoding): its folder, its name filter and the text of its name field.
//   - Open mode, a name holding a wildcard ('*', '?' or '['): a pattern with
//     an optional folder part. The dialog opens in that folder (the current
//     one when the part is missing or names no existing folder) with the
//     pattern as its name filter and an empty name field.
//   - Any other name, and every name in Save As mode: the dialog opens in the
//     name's folder with its bare name in the field; a missing folder part,
//     or one that names no existing folder, gives the current folder.
// Relative folders are taken from the current folder.

#include <QString>

struct FileDialogStart {
    QString directory;   // absolute
    QString nameFilter;  // empty: no filter
    QString fileName;    // the name field's text
};

FileDialogStart fileDialogStart(const QString& initialName, bool openMode);
