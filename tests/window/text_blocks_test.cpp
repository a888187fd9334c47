// The editor's operations on texts whose lines share blocks (short lines)
// or span several (long lines): what the editor holds, selects, copies and
// exports is the text itself, and keys and clicks work on its lines.

#include "platform/window/qt/text_blocks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/iframe_window.h"
#include "platform/window/imulti_line_edit.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

std::string shortLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) text += "line " + std::to_string(line) + "\n";
    return text;
}

// The number in each word is the length so far modulo 97, so neighbouring words differ and a
// shifted or lost piece shows in a comparison. The result is cut to exactly size characters,
// perhaps within a word: words(20) is "word0 word6 word12 w". It has no line ends and is the same
// at each call, so tests call it again for the expected text.
std::string words(size_t size) {
    std::string text;
    while (text.size() < size) text += "word" + std::to_string(text.size() % 97) + " ";
    text.resize(size);
    return text;
}

// The editor's texts (LF line ends) with what they must make of the blocks.
struct BlockCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string text;
};

const std::vector<BlockCase>& blockCases() {
    // Between them the cases cover lines that share a block, a long line with blanks to cut at,
    // one without blanks, long lines next to short and empty ones, and a text of line ends alone.
    static const std::vector<BlockCase> cases = {
        {"many_short_lines", shortLines(300)},
        {"one_long_line_of_words", words(20000)},
        {"one_long_line_without_blanks", std::string(9000, 'x')},
        {"long_line_among_short_ones",
         shortLines(70) + words(12000) + "\n\nafter\n" + std::string(5000, 'y') + "\nend"},
        {"empty_lines", std::string(200, '\n')},
    };
    return cases;
}

class TextBlocksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame.setClient(&editor);
        // A fixed size keeps wrapping and the place of the cursor on screen the same in each test.
        frame.sizeTo(ISize(500, 400));
        frame.show();
        runEventsFor(0);
    }
    QPlainTextEdit* widget() { return static_cast<QPlainTextEdit*>(editor.widget()); }
    QTextDocument* document() { return widget()->document(); }
    void load(const std::string& text) {
        // The added dot is the character the import leaves off: load("ab") writes "ab." and the
        // tests then expect the editor to hold "ab".
        writeFileBytes("load", text + ".");
        // Lets a test load several texts in turn, each into an empty editor.
        editor.removeAll();
        editor.importFromFile("load");
        // Lines count from 0 here, so this puts the cursor at the start of the text.
        editor.moveCursorToLine(0);
    }
    // The first block that goes on the line before it.
    QTextBlock firstContinuation() {
        // Gives an invalid block when no line spans several blocks, so callers check isValid()
        // where they depend on one.
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (isContinuation(block)) return block;
        }
        return {};
    }
    // The text position of a document position.
    size_t textPositionOf(int position) {
        // Qt counts one position for the break between two blocks. Before a continuation that
        // break is not a character of the text, so it is subtracted. If a line is first cut after
        // 1000 characters, the next piece starts at document position 1001, and its text position
        // is 1001 - 1 = 1000.
        int continuations = 0;
        for (QTextBlock block = document()->begin();
             block.isValid() && block.position() <= position; block = block.next()) {
            continuations += isContinuation(block) ? 1 : 0;
        }
        return static_cast<size_t>(position - continuations);
    }
    // Takes a document position, unlike editor.selectRange(), which takes text positions; only the
    // former can tell the two sides of a cut apart. textCursor() returns a copy, so it has to be
    // set back.
    void placeCursor(int position) {
        QTextCursor cursor = widget()->textCursor();
        cursor.setPosition(position);
        widget()->setTextCursor(cursor);
    }
    size_t longestBlock() {
        size_t longest = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            // length() includes the block's separator, which is why the tests compare with
            // kBlockCharacters + 1.
            longest = std::max(longest, static_cast<size_t>(block.length()));
        }
        return longest;
    }

    TempDirectory dir;
    // The editor takes the frame's address, so the frame is declared before it and destroyed after
    // it.
    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    IMultiLineEdit editor{101, &frame, &frame};
};

class TextBlocksCase : public TextBlocksTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TextBlocksCase, LoadedTextIsHeldExportedAndSelectedByteForByte) {
    const std::string& text = GetParam().text;
    load(text);
    EXPECT_EQ(editor.text().bytes(), text);
    EXPECT_LE(longestBlock(), static_cast<size_t>(kBlockCharacters) + 1);
    // Word wrap changes only the display, so the exported file must be the same with and without
    // it.
    for (bool wrap : {false, true}) {
        editor.enableWordWrap(wrap);
        std::string file;
        for (char c : text) file += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // The file ends with a 0x1a byte that the returned size leaves out. For "a\nb" the result
        // is 4, for a, CR, LF and b, while the file holds 5 bytes.
        EXPECT_EQ(editor.exportToFile("out"), file.size());
        EXPECT_EQ(fileBytes("out"), file + "\x1a");
    }
    editor.selectRange();
    EXPECT_EQ(editor.selectedText().bytes(), text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBlocksCase, ::testing::ValuesIn(blockCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBlocksTest, ShortLinesShareBlocksAndLongLinesSpanSeveral) {
    load(shortLines(640));
    EXPECT_EQ(document()->blockCount(), 11);  // 640 lines and the empty last one, 64 a block
    load(words(20000));
    EXPECT_GT(document()->blockCount(), 4);
    EXPECT_TRUE(firstContinuation().isValid());
}

const std::string& mixedText() {
    // The long line starts at position 13, behind "first\n" (6) and "second\n" (7), and its line
    // end is at 9013. The ranges used in the tests are chosen against this layout.
    static const std::string text = "first\nsecond\n" + words(9000) + "\nlast line\n";
    return text;
}

TEST_F(TextBlocksTest, SelectedTextCopyAndCutAreTheTextBetweenInsertionPoints) {
    load(mixedText());
    const std::string& text = mixedText();
    struct Range {
        size_t from, to;
    };
    // The ranges lie across a short line's end, from a short line into the long one, inside the
    // long one, and up to the end of the text. A block break inside the long line must not show up
    // as a line end in any of them.
    for (Range r : {Range{0, 9}, Range{3, 2000}, Range{1000, 6000}, Range{5000, text.size()},
                    Range{0, text.size()}}) {
        editor.selectRange(IRange(r.from, r.to));
        std::string expected = text.substr(r.from, r.to - r.from);
        EXPECT_EQ(editor.selectedText().bytes(), expected) << r.from << "-" << r.to;
        EXPECT_EQ(editor.selectedCodePageText().bytes(), expected) << r.from << "-" << r.to;
        editor.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
    }
    // Starts inside "second" and ends inside the long line, so the 6990 characters removed include
    // one real line end and also block breaks.
    editor.selectRange(IRange(10, 7000));
    editor.cut();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text.substr(10, 6990));
    EXPECT_EQ(editor.text().bytes(), text.substr(0, 10) + text.substr(7000));
    // A single undo has to bring back all of it, although the cut touched several blocks.
    editor.undo();
    EXPECT_EQ(editor.text().bytes(), text);
}

TEST_F(TextBlocksTest, PastedLineSeparatorsAreLineEndsAndAPasteIsOneUndoableChange) {
    load(mixedText());
    // An empty range just places the insertion point, here inside the long line.
    editor.selectRange(IRange(5000, 5000));
    // Qt's line separator, its paragraph separator and CR LF must each become one line feed, so
    // the pasted text counts 7 characters.
    QGuiApplication::clipboard()->setText(QString("A") + QChar::LineSeparator + "B" +
                                          QChar::ParagraphSeparator + "C\r\nD");
    editor.paste();
    std::string pasted = mixedText();
    pasted.insert(5000, "A\nB\nC\nD");
    EXPECT_EQ(editor.text().bytes(), pasted);
    editor.undo();
    EXPECT_EQ(editor.text().bytes(), mixedText());
}

TEST_F(TextBlocksTest, APastedLongLineIsCutIntoBlocksAndKeptWhole) {
    load("ab");
    std::string line = words(30000);
    QGuiApplication::clipboard()->setText(QString::fromStdString(line));
    editor.selectRange(IRange(1, 1));
    editor.paste();
    EXPECT_EQ(editor.text().bytes(), "a" + line + "b");
    // The limit on block length must hold after a paste as well as after an import.
    EXPECT_LE(longestBlock(), static_cast<size_t>(kBlockCharacters) + 1);
}

TEST_F(TextBlocksTest, TheCreditLineAfterALongLineStartsLinesAndLeavesTheCursor) {
    load(words(10000));
    // The selection is there to show that appending at the end neither moves nor clears it.
    editor.selectRange(IRange(7000, 7002));
    // The leading line feed ends the long line and the trailing one starts the line that the
    // second call fills.
    editor.appendText("\n This Web page was converted to ascii text by\n");
    editor.appendText(" Tagrinse version 1.15 - HTML Code Scourex");
    EXPECT_EQ(editor.text().bytes(), words(10000) +
                                         "\n This Web page was converted to ascii text by\n"
                                         " Tagrinse version 1.15 - HTML Code Scourex");
    EXPECT_EQ(editor.selectedText().bytes(), words(10000).substr(7000, 2));
    // The text holds two line feeds, each written as CR LF, so the file is two bytes longer than
    // the text.
    EXPECT_EQ(editor.exportToFile("out"), editor.text().size() + 2);
}

TEST_F(TextBlocksTest, MoveCursorToLineCountsLinesNotBlocks) {
    std::string text = words(9000) + "\n" + shortLines(150);
    load(text);
    for (unsigned long line : {1ul, 70ul, 130ul}) {
        editor.moveCursorToLine(line);
        QTest::keyClicks(widget(), "Z");
        std::string expected = text;
        expected.insert(expected.find("line " + std::to_string(line - 1) + "\n"), "Z");
        EXPECT_EQ(editor.text().bytes(), expected) << line;
        // Takes the Z out again, so each round starts from the loaded text.
        editor.undo();
    }
}

TEST_F(TextBlocksTest, KeysAtTheEndOfAPieceOfALongLineActOnItsCharacters) {
    std::string text = words(9000);
    load(text);
    QTextBlock piece = firstContinuation();
    ASSERT_TRUE(piece.isValid());
    // The text position of the cut. Two document positions belong to it: the end of the piece
    // before, and the start of this one.
    size_t at = textPositionOf(piece.position());

    // Return at the cut must add a real line end there, although a block break already exists at
    // that place.
    placeCursor(piece.position());
    QTest::keyClick(widget(), Qt::Key_Return);
    EXPECT_EQ(editor.text().bytes(), text.substr(0, at) + "\n" + text.substr(at));
    editor.undo();
    EXPECT_EQ(editor.text().bytes(), text);

    // Looked up again because the edit and its undo changed the blocks.
    placeCursor(firstContinuation().position());
    QTest::keyClick(widget(), Qt::Key_Backspace);
    // Backspace at the start of a piece must remove the character before the cut. Removing only
    // the block break would leave the text unchanged.
    EXPECT_EQ(editor.text().bytes(), text.substr(0, at - 1) + text.substr(at));
    editor.undo();

    // One position before the piece's start is the end of the piece before it. Delete there must
    // take the first character behind the cut.
    placeCursor(firstContinuation().position() - 1);
    QTest::keyClick(widget(), Qt::Key_Delete);
    EXPECT_EQ(editor.text().bytes(), text.substr(0, at) + text.substr(at + 1));
    editor.undo();

    // The other keys that delete backwards or forwards, at either side of
    // the cut; the piece ends behind a blank.
    ASSERT_EQ(text[at - 1], ' ');
    // The search back starts at at - 2 to skip the blank right before the cut. For "word0 word6
    // word12 " cut at 12 it finds the blank at 5, so wordBefore is 6, the start of "word6";
    // wordAfter is 19, behind the blank that follows "word12".
    size_t wordBefore = text.rfind(' ', at - 2) + 1, wordAfter = text.find(' ', at) + 1;
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int fromCut;  // the cursor's document position from the piece's start
        std::string expected;
    };
    const std::vector<KeyCase> keys = {
        {Qt::Key_Backspace, Qt::ShiftModifier, 0, text.substr(0, at - 1) + text.substr(at)},
        {Qt::Key_Backspace, Qt::ControlModifier, 0, text.substr(0, wordBefore) + text.substr(at)},
        {Qt::Key_Delete, Qt::ControlModifier, -1, text.substr(0, at) + text.substr(wordAfter)},
    };
    for (const KeyCase& k : keys) {
        placeCursor(firstContinuation().position() + k.fromCut);
        QTest::keyClick(widget(), k.key, k.modifiers);
        EXPECT_EQ(editor.text().bytes(), k.expected) << k.key << " " << k.modifiers;
        editor.undo();
        EXPECT_EQ(editor.text().bytes(), text);
    }
}

TEST_F(TextBlocksTest, ReturnInAPieceStartsALineThatStaysOneAfterMoreTyping) {
    std::string text = words(9000);
    load(text);
    QTextBlock piece = firstContinuation();
    size_t at = textPositionOf(piece.position()) + 3;
    // Three characters into the piece, so Return splits a block that is itself a continuation.
    placeCursor(piece.position() + 3);
    QTest::keyClicks(widget(), "a");
    QTest::keyClick(widget(), Qt::Key_Return);
    QTest::keyClicks(widget(), "b");
    // Qt gives a new block the format of the one it was split from. If the continuation mark went
    // along, the line just started would join the one before it, and the text would lose a line
    // end.
    QTest::keyClick(widget(), Qt::Key_Return);
    EXPECT_EQ(editor.text().bytes(), text.substr(0, at) + "a\nb\n" + text.substr(at));
}

TEST_F(TextBlocksTest, ArrowKeysAndShiftSelectionMoveByLines) {
    load(shortLines(10));
    // With wrapping off, Down moves by lines of the text and not by rows on the screen.
    editor.disableWordWrap();
    editor.moveCursorToLine(2);
    QTest::keyClick(widget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(widget(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(editor.selectedText(), "line 2\nline 3\n");
    QTest::keyClick(widget(), Qt::Key_End);
    QTest::keyClick(widget(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(editor.selectedText(), "line 4");
}

TEST_F(TextBlocksTest, ATripleClickSelectsOneLine) {
    for (const std::string& text : {shortLines(10), "x\n" + words(9000) + "\ny"}) {
        load(text);
        editor.moveCursorToLine(text.size() > 100 ? 1 : 3);
        // Moves one character into the line, so the click point taken from the cursor is on its
        // text.
        QTest::keyClick(widget(), Qt::Key_Right);
        QPoint at = widget()->cursorRect().center();
        QWidget* viewport = widget()->viewport();
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        // A further click at the same place right after a double click counts as a triple click.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(editor.selectedText().bytes(), text.size() > 100 ? words(9000) : "line 3");
    }
}

// Edits whose removal starts where a line starts and ends in a later piece of
// a long line: Qt keeps the format of the block where such a removal ends,
// which must not carry the line onto the one before.
TEST_F(TextBlocksTest, AnEditFromALineStartIntoAPieceKeepsTheLineEndBeforeIt) {
    const std::string text = "first\n" + words(9000) + "\nlast";
    const size_t from = 6, to = 1500;  // the long line's start, inside its second piece
    const std::string kept = text.substr(0, from), rest = text.substr(to);
    struct EditCase {
        const char* name;
        bool backwards;  // the cursor at the selection's start
        std::function<void()> edit;
        std::string expected;
    };
    const std::vector<EditCase> cases = {
        {"typed_over", false, [&] { QTest::keyClicks(widget(), "Z"); }, kept + "Z" + rest},
        {"return", true, [&] { QTest::keyClick(widget(), Qt::Key_Return); }, kept + "\n" + rest},
        {"delete_twice", true,
         [&] {
             QTest::keyClick(widget(), Qt::Key_Delete);
             // The first Delete removes the selection, the second the first character after it,
             // hence rest.substr(1).
             QTest::keyClick(widget(), Qt::Key_Delete);
         },
         kept + rest.substr(1)},
        {"backspace_twice", false,
         [&] {
             QTest::keyClick(widget(), Qt::Key_Backspace);
             // The second Backspace removes the line end in front of the long line, so "first" and
             // the rest become one line.
             QTest::keyClick(widget(), Qt::Key_Backspace);
         },
         text.substr(0, from - 1) + rest},
        {"cut", false, [&] { editor.cut(); }, kept + rest},
        {"pasted_over", true,
         [&] {
             // The CR LF must arrive as a single line feed.
             QGuiApplication::clipboard()->setText("P\r\nQ");
             editor.paste();
         },
         kept + "P\nQ" + rest},
        {"whole_text_typed_over", false,
         [&] {
             editor.selectRange(IRange(0, text.size()));
             QTest::keyClicks(widget(), "ab");
             editor.selectRange(IRange(0, 1));
         },
         "ab"},
    };
    for (const EditCase& c : cases) {
        load(text);
        editor.selectRange(IRange(from, to));
        if (c.backwards) {
            QTextCursor cursor = widget()->textCursor();
            // Read before the cursor moves, since setPosition() without KeepAnchor drops the
            // selection. The first move puts the anchor at the end, the second takes the cursor
            // back to the start.
            int start = cursor.selectionStart();
            cursor.setPosition(cursor.selectionEnd());
            cursor.setPosition(start, QTextCursor::KeepAnchor);
            widget()->setTextCursor(cursor);
        }
        c.edit();
        const std::string& edited = c.expected;
        // Compared inside EXPECT_TRUE so that a failure prints the case's name and not two texts
        // of thousands of characters.
        EXPECT_TRUE(editor.text().bytes() == edited) << c.name;
        std::string file;
        for (char ch : edited) file += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        editor.exportToFile("out");
        // The export and the selection below are checked too, since each has to tell line ends
        // from block breaks after the edit.
        EXPECT_TRUE(fileBytes("out") == file + "\x1a") << c.name;
        editor.selectRange(IRange(0, edited.size()));
        EXPECT_TRUE(editor.selectedText().bytes() == edited) << c.name;
        while (document()->isUndoAvailable()) widget()->undo();
        // Undoing everything must end at the loaded text and not at an empty editor, so the import
        // itself must not be an undo step.
        EXPECT_TRUE(editor.text().bytes() == text) << c.name << " undone";
        while (document()->isRedoAvailable()) widget()->redo();
        EXPECT_TRUE(editor.text().bytes() == edited) << c.name << " redone";
    }
}

}  // namespace
