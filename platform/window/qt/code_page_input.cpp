/*
 * Stands before the editor and swaps unsuitable input for a cleaned copy. The copy is sent to the
 * same target and so passes this filter again, where its text now counts as kept and goes through.
 * That ends only because the code page has '?', which must hold for any code page used here.
 */
#include "platform/window/qt/code_page_input.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/window/qt/editor_codec.h"

namespace {

bool isControl(char16_t character) {
    // Covers the controls below 0x20, 0x7F and those up to 0x9F; they pass whether or not the code
    // page has them.
    return character < 0x20 || (character >= 0x7f && character < 0xa0);
}

// True for an empty text, so keys that type nothing, such as arrows, are not replaced.
bool keeps(const QString& text) {
    for (QChar character : text) {
        char16_t unit = character.unicode();
        if (!isControl(unit) && !editorCodec().hasCharacter(unit)) return false;
    }
    return true;
}

// Sends a copy of each key press or input-method commit whose text the code
// page lacks, with the text as it enters, in place of the original.
class CodePageFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (keeps(key->text())) return false;
            QKeyEvent replaced(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                               key->nativeVirtualKey(), key->nativeModifiers(),
                               codePageCharacters(key->text()), key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(target, &replaced);
            // Hands the editor's answer back to the original event, so that Qt can still offer an
            // ignored key to the parent widget.
            event->setAccepted(replaced.isAccepted());
            return true;
        }
        if (event->type() == QEvent::InputMethod) {
            auto* input = static_cast<QInputMethodEvent*>(event);
            if (keeps(input->commitString()) && keeps(input->preeditString())) return false;
            QInputMethodEvent replaced(codePageCharacters(input->preeditString()),
                                       input->attributes());
            // The replacement range refers to text already in the editor, so it is carried over
            // unchanged.
            replaced.setCommitString(codePageCharacters(input->commitString()),
                                     input->replacementStart(), input->replacementLength());
            QCoreApplication::sendEvent(target, &replaced);
            return true;
        }
        return false;
    }
};

}  // namespace

QString codePageCharacters(const QString& text) {
    if (keeps(text)) return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t unit = text[i].unicode();
        if (isControl(unit) || editorCodec().hasCharacter(unit)) {
            kept += text[i];
            continue;
        }
        kept += QLatin1Char('?');
        // A surrogate pair is one character and gives one '?': 'a', a pair and 'b', four units,
        // become "a?b". A lone surrogate does not swallow the unit after it.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    return kept;
}

void filterCodePageInput(QWidget* editor) {
    editor->installEventFilter(new CodePageFilter(editor));
}
