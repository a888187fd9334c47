/*
 * Checks the conversion between the editor's code page bytes and the Unicode text that Qt shows.
 * The main rule is that it loses nothing: for both code pages each of the 256 bytes has a
 * character of its own and comes back from it. On top of that come the glyphs of chosen bytes, the
 * separate form for line feeds, the code page used for unsupported numbers and the replacement of
 * characters that have no byte.
 */
#include "platform/window/qt/editor_codec.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each byte stands at the index equal to its value, so a character's position in the converted
// text tells its byte.
std::string allBytes() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
    return bytes;
}

TEST(EditorCodec, EveryByteOfBothCodePagesHasItsOwnCharacter) {
    for (unsigned long codePage : {437ul, 850ul}) {
        EditorCodec codec(codePage);
        QString text = codec.toText(allBytes());
        std::set<char16_t> characters;
        for (QChar character : text) characters.insert(character.unicode());
        // A set drops duplicates, so 256 entries mean that no two bytes share a character. Turning
        // text back into bytes depends on that.
        EXPECT_EQ(characters.size(), 256u) << codePage;
        EXPECT_EQ(codec.toBytes(text), allBytes()) << codePage;
    }
}

TEST(EditorCodec, ShowsTheCodePagesGlyphs) {
    struct Case {
        unsigned long codePage;
        unsigned char byte;
        char16_t shown;
    };
    // Code page 850 has the pilcrow at 0xF4, so its byte 0x14 shows another character; otherwise
    // the two could not be told apart on the way back.
    const Case cases[] = {
        {437, 0x01, u'\u263A'}, {437, 0x14, u'\u00B6'}, {437, 0x15, u'\u00A7'},
        {437, 0x1B, u'\u2190'}, {437, 0x7F, u'\u2302'}, {437, 0x09, u'\t'},
        {437, 0x0A, u'\n'},     {437, 0x82, u'\u00E9'}, {437, 0xE1, u'\u00DF'},
        {437, 0xFF, u'\u00A0'}, {850, 0x01, u'\u263A'}, {850, 0x14, u'\u204B'},
        {850, 0x15, u'\u2E39'}, {850, 0xF4, u'\u00B6'}, {850, 0xF5, u'\u00A7'},
        {850, 0x9B, u'\u00F8'}, {850, 0xD5, u'\u0131'},
    };
    for (const Case& c : cases) {
        EditorCodec codec(c.codePage);
        QString text = codec.toText(std::string(1, static_cast<char>(c.byte)));
        EXPECT_EQ(text.at(0).unicode(), c.shown) << c.codePage << " " << int(c.byte);
    }
}

TEST(EditorCodec, LineSeparatedTextDiffersOnlyInLineFeeds) {
    for (unsigned long codePage : {437ul, 850ul}) {
        EditorCodec codec(codePage);
        QString separated = codec.toLineSeparatedText(allBytes());
        QString plain = codec.toText(allBytes());
        // The index is the byte's value, 10.
        EXPECT_EQ(separated.at('\n'), QChar::LineSeparator) << codePage;
        EXPECT_EQ(separated.replace(QChar::LineSeparator, QLatin1Char('\n')), plain) << codePage;
        EXPECT_EQ(codec.toBytes(codec.toLineSeparatedText(allBytes())), allBytes()) << codePage;
    }
}

TEST(EditorCodec, EveryOtherCodePageIsShownAs437) {
    // A code page the codec lacks is no error: it falls back to 437, and codePage() answers the
    // one in use.
    EXPECT_EQ(EditorCodec(1208).codePage(), 437u);
    EXPECT_EQ(EditorCodec(850).codePage(), 850u);
}

TEST(EditorCodec, LineSeparatorsAreLineFeedsAndUnknownCharactersQuestionMarks) {
    EditorCodec codec(437);
    struct Case {
        const char16_t* text;
        const char* bytes;
    };
    const Case cases[] = {
        {u"a\u2029b\u2028c", "a\nb\nc"},
        {u"\u20AC", "?"},
        {u"x\U0001F600y", "x?y"},  // one character beyond 16 bits: one '?'
        {u"?", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codec.toBytes(QString::fromUtf16(c.text)), c.bytes);
    }
}

}  // namespace
