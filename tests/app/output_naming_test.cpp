// The proposed output name of the two save commands.

#include "app/output_naming.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/window/imulti_line_edit.h"

namespace {

// Stands for the text conversion that proposedOutputName takes as its second argument. Returning
// the name as it is lets the tables compare plain bytes.
IString unchanged(const IString& name) {
    return name;
}

struct Case {
    const char* what;
    // An empty string is a case of its own: something is selected but has no text. Both fall back
    // to the source name, though by different ways.
    std::string selection;  // "<none>": nothing selected
    std::string source;
    int useUnderscore;
    int useSaveDir;
    const char* directory;
    const char* extension;
    std::string proposal;
};

OutputNameInputs inputsOf(const Case& c) {
    OutputNameInputs inputs;
    inputs.hasSelection = c.selection != "<none>";
    // The selection stays at its default when there is none, so the marker text never reaches the
    // code under test.
    if (inputs.hasSelection) inputs.selection = c.selection;
    inputs.sourceName = c.source;
    inputs.useUnderscore = c.useUnderscore;
    inputs.useSaveDir = c.useSaveDir;
    inputs.saveDirectory = c.directory;
    inputs.saveExtension = c.extension;
    return inputs;
}

void expectProposals(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(proposedOutputName(inputsOf(c), unchanged).bytes(), c.proposal);
    }
}

// Must be the same text as the one inputsOf compares with.
const std::string kNone = "<none>";

// A source name loses its .htm or .html, all upper or all lower case, if it is close enough to the
// end, and gets the save extension: "x.HTMLX" gives "xX" and then "xX.txt". The save folder
// replaces the path as it is, with no separator added. A selection gets no extension. Up to 254
// characters stay; a longer name is cut to 253.
TEST(OutputNaming, TheWorkedExamples) {
    // The line end is dropped without a blank in its place, giving "Resultsand". The colon is
    // blanked and then underscored like the blank after it, which makes the two underscores in
    // "3__Results".
    const std::string lines = "Chapter 3: Results\nand more";
    expectProposals({
        {"source", kNone, "/WEB/PAGE.HTML", 1, 0, "", "txt", "/WEB/PAGE.txt"},
        {"save folder on", kNone, "/WEB/PAGE.HTML", 1, 1, "/OUT/", "txt", "/OUT/PAGE.txt"},
        {"save folder off", kNone, "/WEB/PAGE.HTML", 1, 0, "/OUT/", "txt", "/WEB/PAGE.txt"},
        {"folder without separator", kNone, "/WEB/PAGE.HTML", 1, 1, "/OUT", "txt", "/OUTPAGE.txt"},
        {".HTM", kNone, "/WEB/PAGE.HTM", 1, 0, "", "txt", "/WEB/PAGE.txt"},
        {"mixed case stays", kNone, "index.Html", 1, 0, "", "txt", "index.Html.txt"},
        {"last extension", kNone, "page.htm.html", 1, 0, "", "txt", "page.htm.txt"},
        {"one more character", kNone, "x.HTMLX", 1, 0, "", "txt", "xX.txt"},
        {"tilde", kNone, "index.html~", 1, 0, "", "txt", "index~.txt"},
        {"two more after .htm", kNone, "index.htm~1", 1, 0, "", "txt", "index~1.txt"},
        {"too far from the end", kNone, "a.html.b", 1, 0, "", "txt", "a.html.b.txt"},
        {"five characters", kNone, "a.htm", 1, 0, "", "txt", "a.txt"},
        {"four characters", kNone, ".htm", 1, 0, "", "txt", ".htm.txt"},
        {"no source", kNone, "", 1, 0, "", "txt", ".txt"},
        {"extension text", kNone, "index.html", 1, 0, "", "text", "index.text"},
        {"empty extension", kNone, "report.html", 1, 0, "", "", "report."},
        {"drive-like name", kNone, "E:page.html", 1, 1, "/OUT/", "txt", "/OUT/E:page.txt"},
        {"two lines", lines, "", 1, 0, "", "txt", "Chapter_3__Resultsand_more"},
        {"two lines, blanks kept", lines, "", 0, 0, "", "txt", "Chapter 3  Resultsand more"},
        {"selection into the save folder", "Chapter 3: Results", "", 1, 1, "/OUT/", "txt",
         "/OUT/Chapter_3__Results"},
        {"back-slashes go", "E:\\TEMP\\x.txt", "", 1, 0, "", "txt", "E_TEMPx.txt"},
        {"slashes go too", "E:/TEMP/x.txt", "", 1, 0, "", "txt", "E_TEMPx.txt"},
        {"blanked characters", "p+q=r [s]?*,;t\tu", "", 1, 0, "", "txt", "p_q_r__s_____t_u"},
        {"stripped", "  Report  ", "", 1, 0, "", "txt", "Report"},
        {"asterisks only", "***", "/WEB/PAGE.HTML", 1, 0, "", "txt", "/WEB/PAGE.txt"},
        {"a line end only", "\r\n", "/WEB/PAGE.HTML", 1, 0, "", "txt", "/WEB/PAGE.txt"},
        {"300 letters", std::string(300, 'x'), "", 1, 0, "", "txt", std::string(253, 'x')},
        {"254 letters", std::string(254, 'x'), "", 1, 0, "", "txt", std::string(254, 'x')},
    });
}

// The first two cases show an order of steps. After .html is removed the extension is added before
// the path is cut, so "/WEB/PAGE.a/b" leaves only "b". Without .html the path is cut first, and
// "PAGE" gets the whole ".a/b".
TEST(OutputNaming, EdgeCases) {
    // Blanks at the ends go before the length is measured: 258 characters become 254 and stay
    // whole. Nothing is stripped after the cut, so 262 characters can end in a blank at position
    // 253. The literals with \x0b are split because A and B are hex digits and would join the
    // escape, and the NUL case needs its explicit length.
    expectProposals({
        {"separator in the extension, after L", kNone, "/WEB/PAGE.html", 1, 1, "/OUT/", "a/b",
         "/OUT/b"},
        {"separator in the extension, source without extension", kNone, "/WEB/PAGE", 1, 1, "/OUT/",
         "a/b", "/OUT/PAGE.a/b"},
        {"empty selection text", "", "/WEB/PAGE.HTML", 1, 0, "", "txt", "/WEB/PAGE.txt"},
        {"blanks only", "   \t ", "/WEB/PAGE.HTML", 1, 0, "", "txt", "/WEB/PAGE.txt"},
        {"quotes and markup", "\"a<b>c|d\"", "", 0, 0, "", "txt", "a b c d"},
        {"VT and FF inside stay, at the ends go",
         "\x0b\x0c"
         "A\x0b"
         "B\x0c\x0b",
         "", 1, 0, "", "txt",
         "A\x0b"
         "B"},
        {"255 letters", std::string(255, 'x'), "", 1, 0, "", "txt", std::string(253, 'x')},
        {"253 letters", std::string(253, 'x'), "", 1, 0, "", "txt", std::string(253, 'x')},
        {"stripped before the limit", "  " + std::string(254, 'x') + "  ", "", 1, 0, "", "txt",
         std::string(254, 'x')},
        {"the cut can end in a blank", std::string(252, 'x') + " " + std::string(9, 'y'), "", 0, 0,
         "", "txt", std::string(252, 'x') + " "},
        {"the save folder on but empty", kNone, "/WEB/PAGE.HTML", 1, 1, "", "txt", "/WEB/PAGE.txt"},
        {"no extension for a selection", "Report", "/WEB/PAGE.HTML", 1, 0, "", "txt", "Report"},
        {"up to the first NUL", std::string("ab\0cd", 5), "", 1, 0, "", "txt", "ab"},
        {"bytes 128-255 stay", "caf\x82", "", 1, 0, "", "txt", "caf\x82"},
    });
}

TEST(OutputNaming, ASelectionOfAccentedLettersIsCutInCharactersThenEncoded) {
    // 300 e acute of code page 437: 253 characters, 506 bytes of UTF-8.
    Case c{"", std::string(300, '\x82'), "", 1, 1, "/d\xc3\xa9j\xc3\xa0/", "txt", ""};
    // The folder is UTF-8 already and must come through unchanged; converting it along with the
    // selection would encode its bytes twice.
    std::string expected = "/d\xc3\xa9j\xc3\xa0/";
    for (int i = 0; i < 253; ++i) expected += "\xc3\xa9";
    // The limit applies while each letter is still one byte. Measured after the conversion, the
    // 600 bytes would be cut to far fewer letters, possibly in the middle of one.
    EXPECT_EQ(proposedOutputName(inputsOf(c), &IMultiLineEdit::localeTextOf).bytes(), expected);
}

}  // namespace
