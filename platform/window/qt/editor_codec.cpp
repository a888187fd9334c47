/*
 * Converts between code page bytes and UTF-16 by table lookup. The constructor derives a reverse
 * table and a line-separated forward table from one glyph table; the conversions only read them,
 * so one shared codec serves all callers.
 */
#include "platform/window/qt/editor_codec.h"

#include <algorithm>
#include <cstdint>

#include "platform/system/code_page.h"
#include "platform/system/code_page_glyphs.h"

EditorCodec::EditorCodec(unsigned long codePage)
    : codePage_(codePage == 850 ? 850 : 437),
      glyphs_(codePageGlyphs(codePage_)),
      bytesOfCharacters_(0x10000, static_cast<unsigned char>('?')) {
    // Where two bytes share a glyph, the higher byte wins the way back. Characters no byte maps to
    // keep the '?' they were filled with.
    for (unsigned byte = 0; byte < 256; ++byte) {
        bytesOfCharacters_[glyphs_[byte]] = static_cast<unsigned char>(byte);
    }
    std::copy(glyphs_, glyphs_ + 256, lineSeparatedGlyphs_.begin());
    lineSeparatedGlyphs_['\n'] = QChar::LineSeparator;
    // Set after the loop, so that both separators give LF whatever the glyph table holds.
    bytesOfCharacters_[QChar::LineSeparator] = '\n';
    bytesOfCharacters_[QChar::ParagraphSeparator] = '\n';
}

namespace {

QString charactersOf(std::string_view bytes, const char16_t* glyphs) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // The byte must be unsigned: a plain char above 127 could index before the table.
    for (unsigned char byte : bytes) *out++ = glyphs[byte];
    return text;
}

}  // namespace

QString EditorCodec::toText(std::string_view bytes) const {
    return charactersOf(bytes, glyphs_);
}

QString EditorCodec::toLineSeparatedText(std::string_view bytes) const {
    return charactersOf(bytes, lineSeparatedGlyphs_.data());
}

std::string EditorCodec::toBytes(QStringView text) const {
    std::string bytes(static_cast<size_t>(text.size()), '\0');
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar character = text[i];
        // A character beyond 16 bits is one unknown character, not two.
        if (character.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        }
        *out++ = static_cast<char>(bytesOfCharacters_[character.unicode()]);
    }
    // Each surrogate pair took two units but gave one byte: a letter and a pair are 3 units and 2
    // bytes.
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return bytes;
}

const EditorCodec& editorCodec() {
    static const EditorCodec codec([] {
        uint32_t codePage = 0;
        unsigned long count = 0;
        // A failed query or an empty answer falls back to 437.
        if (DosQueryCp(sizeof codePage, &codePage, &count) != 0 || count == 0) return 437ul;
        return static_cast<unsigned long>(codePage);
    }());
    return codec;
}
