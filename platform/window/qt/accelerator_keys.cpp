/*
 * Reduces a key event to its modifiers, the ASCII character it types and a function-key code, then
 * compares these with the rows in table order, where the first match wins. A 0 for character or
 * code means the key has none, and rows of that kind then cannot match.
 */
#include "platform/window/qt/accelerator_keys.h"

#include <QKeyEvent>

namespace {

constexpr unsigned kNoCharacter = 0;

bool printable(unsigned code) {
    return code >= 0x20 && code < 0x7f;
}

// The ASCII character the key types. On X11 the key symbol already carries
// Shift and Caps Lock and is the character itself for printable ASCII;
// synthetic events have only Qt's key code and text.
unsigned typedCharacter(const QKeyEvent& key) {
    if (printable(key.nativeVirtualKey())) return key.nativeVirtualKey();
    QString text = key.text();
    if (text.size() == 1 && printable(text[0].unicode())) return text[0].unicode();
    int code = key.key();
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        bool upper = key.modifiers() & Qt::ShiftModifier;
        // Qt's letter codes are those of the capitals, so Key_C without Shift gives 'c'. Ctrl+C
        // can get here because its text is a control character.
        return upper ? code : code - Qt::Key_A + 'a';
    }
    return printable(code) ? static_cast<unsigned>(code) : kNoCharacter;
}

unsigned virtualKey(const QKeyEvent& key) {
    int code = key.key();
    // F3 gives kVkF1 + 2.
    if (code >= Qt::Key_F1 && code <= Qt::Key_F12) return kVkF1 + (code - Qt::Key_F1);
    return 0;
}

unsigned modifiersOf(const QKeyEvent& key) {
    Qt::KeyboardModifiers held = key.modifiers();
    unsigned modifiers = kNoModifier;
    if (held & Qt::ShiftModifier) modifiers |= kShift;
    if (held & Qt::ControlModifier) modifiers |= kControl;
    if (held & Qt::AltModifier) modifiers |= kAlt;
    return modifiers;
}

}  // namespace

const AcceleratorRow* findAccelerator(const AcceleratorTableResource& table, const QKeyEvent& key) {
    // Rows are compared without regard to Meta, so a key held with it must be turned away here.
    if (key.modifiers() & Qt::MetaModifier) return nullptr;
    unsigned modifiers = modifiersOf(key);
    unsigned character = typedCharacter(key);
    unsigned vk = virtualKey(key);
    for (std::size_t i = 0; i < table.count; ++i) {
        const AcceleratorRow& row = table.rows[i];
        // The character already reflects Shift, so Shift is left out of the comparison:
        // Alt+Shift+X types 'X' and matches a row with 'X' and kAlt. A virtual-key row compares
        // Shift too.
        bool matches = row.kind == AcceleratorKind::character
                           ? character != kNoCharacter && row.key == character &&
                                 row.modifiers == (modifiers & ~kShift)
                           : vk != 0 && row.key == vk && row.modifiers == modifiers;
        if (matches) return &row;
    }
    return nullptr;
}
