/*
 * Tests the multi-line editor through its public calls and checks the outcome on the Qt widget, in
 * files and on the clipboard. Text exists in three forms: code page bytes inside the editor,
 * Unicode on the widget and the clipboard, and the locale's encoding for selected text. Files go
 * through import and export, which convert line ends and treat the last byte specially. The
 * parameterized tests take their byte cases from a shared table; the rest build their text by
 * appending, loading or typing it and then look at cursor, selection and undo.
 */
#include "platform/window/imulti_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <functional>

#include "platform/library/iexception.h"
#include "platform/window/ifont.h"
#include "platform/window/iframe_window.h"
#include "platform/window/qt/editor_codec.h"
#include "tests/support/temp_dir.h"
#include "tests/window/editor_file_cases.h"
#include "tests/window/qt_test_support.h"

namespace {

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override { frame.setClient(&editor); }
    // Gives the tests a look behind the editor's own calls. The cast is unchecked and relies on
    // the editor's widget being a QPlainTextEdit.
    QPlainTextEdit* widget() { return static_cast<QPlainTextEdit*>(editor.widget()); }
    int cursorPosition() { return widget()->textCursor().position(); }
    // Import inserts at the cursor and drops the file's last byte, so callers end their bytes with
    // a spare one such as ".".
    void load(const std::string& fileBytes) {
        writeFileBytes("load", fileBytes);
        editor.importFromFile("load");
    }

    TempDirectory dir;
    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    IMultiLineEdit editor{101, &frame, &frame};
};

class EditorImport : public EditorTest, public ::testing::WithParamInterface<EditorImportCase> {};

// The file's last byte goes, whatever it is, and CR, LF and CR-LF each become one line feed. So
// "a\rb\nc\r\r\nd." turns into "a\nb\nc\n\nd": the CR before the pair counts as a line end of its
// own. When the last byte is the LF of a pair, the CR that remains still ends the line.
TEST_P(EditorImport, HoldsTheFileBytesWithUniformLineEnds) {
    load(GetParam().file);
    EXPECT_EQ(editor.text().bytes(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorImport, ::testing::ValuesIn(editorImportCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class EditorExport : public EditorTest, public ::testing::WithParamInterface<EditorExportCase> {};

// The count leaves out the end-of-file byte: "a\nb" is written as five bytes and answers 4.
TEST_P(EditorExport, WritesCrLfLineEndsAndOneEofByte) {
    editor.appendText(GetParam().text.c_str());
    // Longer than each text written over it, so contents that were not cut off would show in the
    // comparison.
    writeFileBytes("out", "previous contents");
    EXPECT_EQ(editor.exportToFile("out"), GetParam().count);
    EXPECT_EQ(fileBytes("out"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorExport, ::testing::ValuesIn(editorExportCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty text touches no file: an existing one keeps its contents and a new one is not created.
TEST_F(EditorTest, EmptyTextExportsNothing) {
    writeFileBytes("old", "kept");
    EXPECT_EQ(editor.exportToFile("old"), 0u);
    EXPECT_EQ(editor.exportToFile("new"), 0u);
    EXPECT_EQ(fileBytes("old"), "kept");
    EXPECT_FALSE(fileExists("new"));
}

// Two bytes are the least a file may have. A refused import has to leave the text as it was.
TEST_F(EditorTest, UnreadableOrTooShortFilesRaiseAccessErrorAndLoadNothing) {
    editor.appendText("kept");
    writeFileBytes("empty", "");
    writeFileBytes("one", "x");
    for (const char* name : {"missing", "empty", "one"}) {
        EXPECT_THROW(editor.importFromFile(name), IAccessError) << name;
    }
    EXPECT_EQ(editor.text(), "kept");
}

TEST_F(EditorTest, EveryByteButLineEndsComesBackUnchanged) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        // CR and LF are left out because import makes both into line ends. The other 254 bytes,
        // among them NUL and 0x1A, have to pass through as they are.
        if (byte != '\r' && byte != '\n') bytes.push_back(static_cast<char>(byte));
    }
    // The added "." is the last byte, which the import drops.
    load(bytes + ".");
    EXPECT_EQ(editor.text().bytes(), bytes);
    EXPECT_EQ(editor.exportToFile("out"), bytes.size());
    EXPECT_EQ(fileBytes("out"), bytes + "\x1a");
}

TEST_F(EditorTest, ImportGoesInAtTheCursor) {
    editor.appendText("ab");
    // An empty range puts the cursor between a and b without selecting anything.
    editor.selectRange(IRange(1, 1));
    load("X\r\n.");
    EXPECT_EQ(editor.text(), "aX\nb");
}

TEST_F(EditorTest, LoadedTextIsNoUndoableChange) {
    load("loaded.");
    // The import leaves no step to undo, so this changes nothing. Typing afterwards is a step of
    // its own, and undoing it goes back to the loaded text, not to an empty one.
    editor.undo();
    EXPECT_EQ(editor.text(), "loaded");
    editor.moveCursorToLine(0);
    QTest::keyClicks(widget(), "z");
    EXPECT_EQ(editor.text(), "zloaded");
    editor.undo();
    EXPECT_EQ(editor.text(), "loaded");
}

TEST_F(EditorTest, RemoveAllEmptiesTheTextForGood) {
    load("gone.");
    editor.removeAll();
    EXPECT_EQ(editor.text(), "");
    // Removing all text also clears the undo history, so the text cannot come back.
    editor.undo();
    EXPECT_EQ(editor.text(), "");
}

TEST_F(EditorTest, MoveCursorToLineStartsThatLineWithNothingSelected) {
    load("one\r\ntwo\r\nthree.");
    struct Case {
        unsigned long line;
        int position;
    };
    for (Case c : {Case{0, 0}, Case{1, 4}, Case{2, 8}, Case{9, 8}}) {
        // Something is selected before each move, so the check that nothing is selected afterwards
        // means something.
        editor.selectRange(IRange(1, 3));
        editor.moveCursorToLine(c.line);
        EXPECT_EQ(cursorPosition(), c.position) << c.line;
        EXPECT_FALSE(editor.hasSelectedText()) << c.line;
    }
}

// Appending adds no line break of its own: " x" starts a line only because of the "\n" before it.
// LF, CR-LF and CR each count as one line end.
TEST_F(EditorTest, AppendTextLeavesTheCursorAndStartsLinesAtEveryLineEnd) {
    editor.appendText("abc");
    editor.selectRange(IRange(1, 1));
    editor.appendText("\n x\r\ny\rz");
    EXPECT_EQ(editor.text(), "abc\n x\ny\nz");
    EXPECT_EQ(cursorPosition(), 1);
}

TEST_F(EditorTest, AppendTextLeavesACursorAtTheEndAndASelectionWhereTheyWere) {
    editor.appendText("tail");
    EXPECT_EQ(cursorPosition(), 0) << "appending to an empty editor";
    editor.selectRange(IRange(2, 4));
    editor.appendText(" more");
    EXPECT_EQ(editor.selectedText(), "il");
    editor.selectRange(IRange(9, 9));
    // "tail more" has nine characters, so the cursor at 9 stands exactly where the "!" goes in. A
    // Qt cursor there would normally move along with the inserted text, and appending has to
    // prevent that.
    editor.appendText("!");
    EXPECT_EQ(cursorPosition(), 9) << "a cursor standing at the end stays there";
}

TEST_F(EditorTest, SelectRangeSelectsBetweenInsertionPoints) {
    editor.appendText("abcdef");
    struct Case {
        IRange range;
        const char* selected;
    };
    // The bounds lie between characters, so 2 to 4 of "abcdef" is "cd". A bound past the end is
    // cut back to it, equal bounds select nothing, and the default range takes everything.
    for (Case c : {Case{IRange(), "abcdef"}, Case{IRange(2, 4), "cd"}, Case{IRange(4, 99), "ef"},
                   Case{IRange(3, 3), ""}}) {
        editor.selectRange(c.range);
        EXPECT_EQ(editor.selectedText(), c.selected);
        EXPECT_EQ(editor.hasSelectedText(), *c.selected != '\0');
    }
}

TEST_F(EditorTest, SelectAllOfAnEmptyTextSelectsNothing) {
    editor.selectRange();
    EXPECT_FALSE(editor.hasSelectedText());
}

TEST_F(EditorTest, SelectedTextIsInTheLocalesEncoding) {
    editor.appendText("caf\x82 \x14");  // e acute and the pilcrow glyph of code page 437
    editor.selectRange();
    // One code page byte can become several here: 0x82 comes out as the two UTF-8 bytes of e
    // acute. The expected bytes assume a UTF-8 locale.
    EXPECT_EQ(editor.selectedText(), "caf\xc3\xa9 \xc2\xb6");
}

TEST_F(EditorTest, TheSelectionsCodePageBytesTurnIntoALocaleNameAfterwards) {
    editor.appendText(
        "a\x0b"
        "caf\x82\x0c\nz");  // VT and FF, e acute of code page 437
    // The text has nine characters and the range leaves out the first. VT and FF count as ordinary
    // characters and have to come back as their own bytes, not as line ends.
    editor.selectRange(IRange(1, 9));
    EXPECT_EQ(editor.selectedCodePageText(),
              "\x0b"
              "caf\x82\x0c\nz");
    EXPECT_EQ(IMultiLineEdit::localeTextOf("caf\x82"), "caf\xc3\xa9");
}

// Without a selection both calls raise an exception instead of doing nothing. Copying leaves the
// text alone, so positions 2 to 4 still hold "xt" for the cut.
TEST_F(EditorTest, CopyAndCutNeedASelection) {
    editor.appendText("text");
    EXPECT_THROW(editor.copy(), IInvalidRequest);
    EXPECT_THROW(editor.cut(), IInvalidRequest);
    editor.selectRange(IRange(0, 2));
    editor.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("te"));
    editor.selectRange(IRange(2, 4));
    editor.cut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("xt"));
    EXPECT_EQ(editor.text(), "te");
}

TEST_F(EditorTest, ClipboardTextIsTheCharactersShown) {
    editor.appendText("\x14\n\xff");
    editor.selectRange();
    editor.copy();
    // The clipboard gets Unicode characters, not code page bytes: 0x14 as the pilcrow and 0xFF as
    // a no-break space. Between lines stands a plain line feed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("\xc2\xb6\n\xc2\xa0"));
}

TEST_F(EditorTest, PasteNeedsTextOnTheClipboardAndTakesEveryLineEnd) {
    // The clipboard is shared by the whole process and may hold text from an earlier test.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(editor.clipboardHasTextFormat());
    EXPECT_THROW(editor.paste(), IInvalidRequest);
    QGuiApplication::clipboard()->setText("a\r\nb\rc\nd");
    EXPECT_TRUE(editor.clipboardHasTextFormat());
    editor.paste();
    EXPECT_EQ(editor.text(), "a\nb\nc\nd");
}

TEST_F(EditorTest, TypedCharactersTheCodePageLacksAreWrittenAsQuestionMarks) {
    for (const char* typed : {"\xe2\x82\xac", "\xc3\xa9"}) {  // euro sign, e acute
        // The key code is unknown on purpose, so only the event's text decides what is typed.
        QTest::sendKeyEvent(QTest::Click, widget(), Qt::Key_unknown, QString::fromUtf8(typed),
                            Qt::NoModifier);
    }
    EXPECT_EQ(editor.text(), "?\x82");
}

// Typed, input-method and pasted text alike: a character the code page
// lacks is '?' on the screen, in the text and on the clipboard.
TEST_F(EditorTest, WhatEntersTheEditorIsWhatItKeeps) {
    // The text is a, euro sign, e acute, check mark, an emoji and b. The emoji takes two UTF-16
    // units but is one character, so it has to become a single question mark.
    const QString entered = QString::fromUtf8(
        "a\xe2\x82\xac\xc3\xa9\xe2\x9c\x93\xf0\x9f\x98\x80"
        "b");
    const QString shown = QString::fromUtf8("a?\xc3\xa9??b");  // e acute is in the code page
    struct Case {
        const char* name;
        std::function<void()> enter;
    };
    const Case cases[] = {
        {"typed",
         [&] {
             for (QChar character : entered) {
                 // A character beyond 16 bits comes as two halves. They are sent together in one
                 // key event when the first is met, so the second is skipped.
                 if (character.isLowSurrogate()) continue;
                 QString key = character;
                 if (character.isHighSurrogate()) key = entered.mid(entered.indexOf(character), 2);
                 QTest::sendKeyEvent(QTest::Click, widget(), Qt::Key_unknown, key, Qt::NoModifier);
             }
         }},
        {"from the input method",
         [&] {
             QInputMethodEvent commit;
             commit.setCommitString(entered);
             QCoreApplication::sendEvent(widget(), &commit);
         }},
        {"pasted by the command",
         [&] {
             QGuiApplication::clipboard()->setText(entered);
             editor.paste();
         }},
        {"pasted by Shift+Insert",
         [&] {
             QGuiApplication::clipboard()->setText(entered);
             QTest::keyClick(widget(), Qt::Key_Insert, Qt::ShiftModifier);
         }},
    };
    widget()->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.removeAll();
        c.enter();
        // Widget, editor text and clipboard have to agree, so the replacement has to happen on
        // entry and not only when the text is read out.
        EXPECT_EQ(widget()->toPlainText(), shown);
        EXPECT_EQ(editor.text(), "a?\x82??b");
        editor.selectRange();
        editor.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
    }
}

TEST_F(EditorTest, WordWrapSwitches) {
    editor.disableWordWrap();
    EXPECT_FALSE(editor.isWordWrap());
    EXPECT_EQ(widget()->lineWrapMode(), QPlainTextEdit::NoWrap);
    editor.enableWordWrap();
    EXPECT_TRUE(editor.isWordWrap());
    EXPECT_EQ(widget()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(EditorTest, SetFontGivesTheEditorThatFont) {
    editor.setFont(IFont("DejaVu Sans Mono", 14));
    // Built from a window, IFont reads that window's current font, which shows what the widget
    // really uses.
    IFont now(&editor);
    EXPECT_EQ(now.name(), "DejaVu Sans Mono");
    EXPECT_EQ(now.pointSize(), 14u);
}

TEST_F(EditorTest, AnEmptyFaceOrNoSizeKeepsTheDesktopsAndNeverFails) {
    // A null window stands for the desktop. The cast selects the constructor that takes a window.
    IFont desktop(static_cast<const IWindow*>(nullptr));
    // Face and size fall back separately: an empty face keeps the size asked for, and size 0 keeps
    // the face.
    editor.setFont(IFont("", 17));
    EXPECT_EQ(IFont(&editor).pointSize(), 17u);
    EXPECT_EQ(IFont(&editor).name(), desktop.name());
    editor.setFont(IFont("DejaVu Sans Mono", 0));
    EXPECT_EQ(IFont(&editor).name(), "DejaVu Sans Mono");
    EXPECT_EQ(IFont(&editor).pointSize(), desktop.pointSize());
}

TEST_F(EditorTest, OnlyTheCrLfFormatReadsAndWritesFiles) {
    editor.appendText("x");
    EXPECT_THROW(editor.exportToFile("out", IMultiLineEdit::noTran), IInvalidParameter);
    // The file "out" was never written, yet the error is about the parameter and not about access,
    // so the format is checked before the file is opened.
    EXPECT_THROW(editor.importFromFile("out", IMultiLineEdit::noTran), IInvalidParameter);
}

TEST_F(EditorTest, IsTheFramesClient) {
    EXPECT_EQ(editor.id(), 101u);
    EXPECT_EQ(frame.client(), &editor);
    EXPECT_EQ(editor.widget()->parentWidget(), frame.widget());
}

}  // namespace
