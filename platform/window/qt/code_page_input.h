#pragma once
// What enters the editor from the keyboard, the input method and the
// clipboard: each character that the editor's code page lacks becomes '?' as
// it comes in, so what the screen shows is what the clipboard, the files and
// the printer get.

#include <QString>

class QWidget;

// text with every printable character that the code page lacks as one '?'
// (a character beyond 16 bits too); line ends and control characters stay.
QString codePageCharacters(const QString& text);

// Makes the text of the key presses and input-method commits that reach
// editor codePageCharacters. editor owns the filter.
void filterCodePageInput(QWidget* editor);
