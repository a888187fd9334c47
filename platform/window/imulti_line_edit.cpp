/*
 * Implements the editor on top of EditorWidget, with the window touched inside onMainThread and
 * file work and most conversion left on the caller's thread. Text goes in through editorCodec() as
 * characters and comes out as code-page bytes. loadText inserts a file in parts and marks the load
 * with EditorLoadHold; appendText, cut and undo go through changeText, which lets that hold
 * postpone them until the load has ended. Code added here that changes the text should take the
 * same path, or it can land between two parts.
 */
#include "platform/window/imulti_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <string>
#include <vector>

#include "platform/library/crlf_file.h"
#include "platform/library/iexception.h"
#include "platform/system/output_text_file.h"
#include "platform/window/ifont.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/code_page_input.h"
#include "platform/window/qt/editor_codec.h"
#include "platform/window/qt/editor_load_hold.h"
#include "platform/window/qt/editor_widget.h"
#include "platform/window/qt/qt_application.h"
#include "platform/window/qt/text_blocks.h"

namespace {

// A job's import goes into the window in parts of about this many characters,
// so that the main thread dispatches events between them.
constexpr qsizetype kImportPart = 4 << 20;

// Called while the IWindow base is being initialised, so it works from its arguments alone.
// Widgets need an application object, hence qtApplication() first.
EditorWidget* makeEditor(IWindow* parent, const IRectangle& rectangle,
                         const IMultiLineEdit::Style& style) {
    return onMainThread([&] {
        qtApplication();
        auto* editor = new EditorWidget(parent ? parent->widget() : nullptr);
        editor->setLineWrapMode(style.contains(IMultiLineEdit::wordWrap)
                                    ? QPlainTextEdit::WidgetWidth
                                    : QPlainTextEdit::NoWrap);
        if (!style.contains(IMultiLineEdit::border)) editor->setFrameShape(QFrame::NoFrame);
        editor->setVerticalScrollBarPolicy(style.contains(IMultiLineEdit::verticalScroll)
                                               ? Qt::ScrollBarAlwaysOn
                                               : Qt::ScrollBarAlwaysOff);
        editor->setHorizontalScrollBarPolicy(style.contains(IMultiLineEdit::horizontalScroll)
                                                 ? Qt::ScrollBarAlwaysOn
                                                 : Qt::ScrollBarAlwaysOff);
        if (!rectangle.isEmpty()) {
            editor->resize(rectangle.size().width(), rectangle.size().height());
        }
        // Shown only after wrapping, frame, scroll bars and size are set, so the window does not
        // appear half configured.
        editor->setVisible(style.contains(IMultiLineEdit::visible));
        filterCodePageInput(editor);
        return editor;
    });
}

// Called before a file is opened, so a wrong format has no effect on the file or the editor.
void requireCrLfFormat(IMultiLineEdit::EOLFormat type, const char* operation) {
    if (type != IMultiLineEdit::cfText) {
        throw IInvalidParameter(std::string(operation) + ": only the CR-LF format is supported");
    }
}

// The end of the part of spans that starts at from: about kImportPart
// characters.
size_t partEnd(const std::vector<BlockSpan>& spans, size_t from) {
    // Counts whole blocks, plus one for each line end, so a part may pass the limit: blocks of
    // 3,000,000 and 2,000,000 characters go together as 5,000,002 against 4,194,304. When from is
    // below spans.size() at least one block is taken, which keeps the loop in loadText advancing.
    qsizetype characters = 0;
    size_t to = from;
    while (to < spans.size() && characters < kImportPart) characters += spans[to++].length + 1;
    return to;
}

// A style sheet that sets a widget's font keeps it from taking another.
bool showsFont(const QWidget& widget, const QFont& font) {
    // setFont reports no failure, so the font is read back and compared. Qt answers -1 for the
    // size unit not in use, so comparing both point and pixel size covers fonts given in either.
    QFont shown = widget.font();
    return shown.family() == font.family() && shown.pointSizeF() == font.pointSizeF() &&
           shown.pixelSize() == font.pixelSize() && shown.weight() == font.weight() &&
           shown.style() == font.style();
}

}  // namespace

IMultiLineEdit::Style IMultiLineEdit::defaultStyle() {
    return visible | wordWrap | border | verticalScroll;
}

IMultiLineEdit::IMultiLineEdit(unsigned long id, IWindow* parent, IWindow*,
                               const IRectangle& rectangle, const Style& style)
    : IWindow(id, makeEditor(parent, rectangle, style)) {}

// Throws instead of answering null, so callers need no test. Call it inside onMainThread and fetch
// the widget anew each time, as the window can go away between two calls.
EditorWidget* IMultiLineEdit::editor() const {
    auto* widget = static_cast<EditorWidget*>(this->widget());
    if (!widget) throw IInvalidRequest("the editor window no longer exists");
    return widget;
}

EditorWidget* IMultiLineEdit::selection(const char* operation) const {
    EditorWidget* widget = editor();
    if (!widget->textCursor().hasSelection()) {
        throw IInvalidRequest(std::string(operation) + ": no text is selected");
    }
    return widget;
}

void IMultiLineEdit::loadText(std::string_view bytes) {
    // The spans are offsets into bytes, not copies, so the caller must keep bytes alive until the
    // load ends; importFromFile does so with its local string.
    std::vector<BlockSpan> spans = splitIntoBlocks(bytes);
    // Each block's characters are made as it goes in, from the bytes: the
    // whole text as characters at once would cost its time in fresh memory.
    auto textOf = [&](size_t i) {
        const BlockSpan& span = spans[i];
        return editorCodec().toLineSeparatedText(
            bytes.substr(static_cast<size_t>(span.start), static_cast<size_t>(span.length)));
    };
    // The cursor belongs to the main thread: it is made, used and dropped there.
    std::optional<QTextCursor> cursor;
    onMainThread([&] {
        // The load is no undoable change: the history starts after it.
        editor()->document()->setUndoRedoEnabled(false);
        // A copy, independent of the cursor on display: the user may move that one between two
        // parts without diverting the load.
        cursor = editor()->textCursor();
        // From here until end(), changes handed to changeText are held back.
        EditorLoadHold::of(editor()).begin();
    });
    try {
        for (size_t from = 0; from < spans.size();) {
            size_t to = partEnd(spans, from);
            // One main-thread call for each part, so a load started by a job leaves room for other
            // events in between.
            onMainThread([&] { insertBlocks(*cursor, spans, from, to, textOf); });
            from = to;
        }
    } catch (...) {
        // Blocks inserted before the failure stay in the document. The cursor is dropped first
        // because editor() throws when the window is gone; history and hold are then restored so
        // that editing can go on.
        onMainThread([&] {
            cursor.reset();
            editor()->document()->setUndoRedoEnabled(true);
            EditorLoadHold::of(editor()).end();
        });
        throw;
    }
    onMainThread([&] {
        EditorWidget* widget = editor();
        // The order matters: history is on and the cursor is in place before end() lets the held
        // changes run, so those can be undone and typed text follows the load.
        widget->document()->setUndoRedoEnabled(true);
        widget->setTextCursor(*cursor);
        cursor.reset();
        EditorLoadHold::of(widget).end();
    });
}

IMultiLineEdit& IMultiLineEdit::importFromFile(const char* fileName, EOLFormat type) {
    requireCrLfFormat(type, "importFromFile");
    // The file is read completely before the editor is touched, so a failed read leaves the text
    // as it was.
    std::string bytes = importCrLfFile(fileName);
    loadText(bytes);
    return *this;
}

unsigned long IMultiLineEdit::exportToFile(const char* fileName, EOLFormat type) {
    requireCrLfFormat(type, "exportToFile");
    // Takes a snapshot on the main thread; edits made while the file is being written do not reach
    // it.
    QString text = onMainThread([&] { return editor()->rawText(); });
    const EditorCodec& codec = editorCodec();
    return writeOutputTextFile(fileName, codec.toBytes(text), codec.codePage());
}

IMultiLineEdit& IMultiLineEdit::removeAll() {
    onMainThread([&] {
        QTextDocument* document = editor()->document();
        // Switching the history off also empties it, so edits made before removeAll cannot be
        // undone afterwards either.
        document->setUndoRedoEnabled(false);
        editor()->clear();
        document->setUndoRedoEnabled(true);
    });
    return *this;
}

IMultiLineEdit& IMultiLineEdit::moveCursorToLine(unsigned long lineNumber) {
    onMainThread([&] {
        EditorWidget* widget = editor();
        QTextCursor cursor(widget->document());
        // Setting the position without KeepAnchor moves the anchor along, which is why no
        // selection remains.
        cursor.setPosition(lineStartPosition(*widget->document(), lineNumber));
        widget->setTextCursor(cursor);
        widget->ensureCursorVisible();
    });
    return *this;
}

IMultiLineEdit& IMultiLineEdit::appendText(const char* text, EOLFormat) {
    // Converted now and captured by value: during a load the change may run after appendText has
    // returned, when the caller's text may be gone.
    QString characters = editorCodec().toText(normalizeLineEnds(text ? text : ""));
    changeText([characters](EditorWidget& widget) {
        // Qt moves a cursor that stands where text is inserted; the editor's
        // cursor and selection are put back, so appending never moves them.
        QTextCursor kept = widget.textCursor();
        int anchor = kept.anchor();
        int position = kept.position();
        QTextCursor end(widget.document());
        end.movePosition(QTextCursor::End);
        insertLines(end, characters);
        // Anchor first, then position, which keeps the direction of the selection. With anchor 2
        // and position 5 at the end of a five-character text, inserting two characters moves the
        // position to 7; these calls bring back 2 and 5.
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        widget.setTextCursor(kept);
    });
    return *this;
}

IString IMultiLineEdit::text() const {
    QString text = onMainThread([&] { return editor()->rawText(); });
    return IString(editorCodec().toBytes(text));
}

IMultiLineEdit& IMultiLineEdit::selectRange(const IRange& range) {
    onMainThread([&] {
        EditorWidget* widget = editor();
        const QTextDocument& document = *widget->document();
        QTextCursor cursor(widget->document());
        // The first call puts anchor and position at the lower bound, the second moves the
        // position alone, so the cursor ends at the upper bound.
        cursor.setPosition(documentPosition(document, range.lowerBound()));
        cursor.setPosition(documentPosition(document, range.upperBound()), QTextCursor::KeepAnchor);
        widget->setTextCursor(cursor);
    });
    return *this;
}

bool IMultiLineEdit::hasSelectedText() const {
    return onMainThread([&] { return editor()->textCursor().hasSelection(); });
}

IString IMultiLineEdit::selectedText() const {
    return onMainThread([&] {
        QString selection = editor()->selectedPlainText();
        return IString(QFile::encodeName(selection).toStdString());
    });
}

IString IMultiLineEdit::selectedCodePageText() const {
    QString selection = onMainThread([&] { return editor()->selectedPlainText(); });
    return IString(editorCodec().toBytes(selection));
}

// Goes by way of characters: the code page's bytes are decoded first, then encoded for the locale.
IString IMultiLineEdit::localeTextOf(const IString& codePageText) {
    return IString(QFile::encodeName(editorCodec().toText(codePageText.bytes())).toStdString());
}

IMultiLineEdit& IMultiLineEdit::copy() {
    onMainThread([&] {
        selection("copy")->copy();
        // On X11 another client can win the clipboard in the same moment;
        // Qt then owns nothing and the text is not there.
        if (QGuiApplication::platformName() == QLatin1String("xcb") &&
            !QGuiApplication::clipboard()->ownsClipboard())
            throw IAccessError("copy: the clipboard refused the text");
    });
    return *this;
}

IMultiLineEdit& IMultiLineEdit::cut() {
    // Tested in a call of its own so that the exception reaches the caller; the cut itself may be
    // held and run later.
    onMainThread([&] { selection("cut"); });
    changeText([](EditorWidget& widget) { widget.cut(); });
    return *this;
}

IMultiLineEdit& IMultiLineEdit::paste() {
    onMainThread([&] {
        // Nested use of onMainThread: clipboardHasTextFormat makes its own call while this one is
        // already on the main thread.
        if (!clipboardHasTextFormat()) throw IInvalidRequest("paste: the clipboard holds no text");
        editor()->paste();
    });
    return *this;
}

bool IMultiLineEdit::clipboardHasTextFormat() const {
    return onMainThread([] {
        qtApplication();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    });
}

IMultiLineEdit& IMultiLineEdit::undo() {
    changeText([](EditorWidget& widget) {
        // Tested when the change runs, not when undo is called, because changes held ahead of it
        // may have added something to undo.
        if (widget.document()->isUndoAvailable()) widget.undo();
    });
    return *this;
}

void IMultiLineEdit::changeText(std::function<void(EditorWidget&)> change) {
    onMainThread([&] {
        // apply may outlive this call, so it holds its own copy of change and a QPointer, which
        // turns null when the editor is deleted; a late apply then does nothing.
        QPointer<EditorWidget> widget(editor());
        auto apply = [widget, change] {
            if (widget) change(*widget);
        };
        // hold answers true when it has taken apply for later; otherwise the change is made at
        // once.
        if (!EditorLoadHold::of(widget).hold(apply)) apply();
    });
}

IMultiLineEdit& IMultiLineEdit::enableWordWrap(bool wrap) {
    onMainThread([&] {
        editor()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    return *this;
}

bool IMultiLineEdit::isWordWrap() const {
    return onMainThread([&] { return editor()->lineWrapMode() != QPlainTextEdit::NoWrap; });
}

IMultiLineEdit& IMultiLineEdit::setFont(const IFont& font) {
    // An empty face or a size of 0 keeps the desktop's face or size, so a
    // stored font never fails a load.
    onMainThread([&] {
        // Uses widget() instead of editor() so that a vanished window gives IAccessError here, not
        // IInvalidRequest.
        QWidget* widget = this->widget();
        if (!widget) throw IAccessError("MLM_SETFONT: the editor window no longer exists");
        QFont wanted = font.qtFont();
        widget->setFont(wanted);
        if (!showsFont(*widget, wanted))
            throw IAccessError("MLM_SETFONT: the editor did not take the font " +
                               font.name().bytes());
    });
    return *this;
}
