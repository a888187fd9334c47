#pragma once
// The editor holds bytes of a code page but shows them as characters: each
// byte one character of the code page's glyph table (code_page_glyphs.h), LF
// a line end. Characters that the code page lacks go back as '?'.

#include <QString>
#include <QStringView>
#include <array>
#include <string>
#include <string_view>

class EditorCodec {
  public:
    explicit EditorCodec(unsigned long codePage);

    unsigned long codePage() const { return codePage_; }
    QString toText(std::string_view bytes) const;
    // As toText, but every LF as U+2028, the line separator that a block of
    // the editor's document holds (text_blocks.h).
    QString toLineSeparatedText(std::string_view bytes) const;
    // Qt's line and paragraph separators become LF.
    std::string toBytes(QStringView text) const;
    // Whether the code page has character (a UTF-16 unit that stands alone).
    bool hasCharacter(char16_t character) const {
        return character == u'?' || bytesOfCharacters_[character] != '?';
    }

  private:
    unsigned long codePage_;
    const char16_t* glyphs_;
    std::array<char16_t, 256> lineSeparatedGlyphs_;
    std::basic_string<unsigned char> bytesOfCharacters_;  // indexed by UTF-16 unit
};

// The codec of the process's code page: 850 when the system reports 850, 437
// for every other code page. Asked once.
const EditorCodec& editorCodec();
