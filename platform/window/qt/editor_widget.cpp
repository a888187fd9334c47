#include "platform/window/qt/editor_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/window/qt/code_page_input.h"
#include "platform/window/qt/editor_load_hold.h"
#include "platform/window/qt/text_blocks.h"

QString withLineFeeds(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

EditorWidget::EditorWidget(QWidget* parent) : QPlainTextEdit(parent), continuations_(document()) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

QString EditorWidget::rawText() const {
    return plainText(*document(), 0, document()->characterCount() - 1);
}

QString EditorWidget::selectedPlainText() const {
    QTextCursor cursor = textCursor();
    return plainText(*document(), cursor.selectionStart(), cursor.selectionEnd());
}

QMimeData* EditorWidget::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selectedPlainText());
    return data;
}

bool EditorWidget::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void EditorWidget::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = codePageCharacters(source->text());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text = withLineFeeds(std::move(text));
    // A paste or drop during a load waits for its end, at the cursor then.
    QPointer<EditorWidget> self(this);
    auto insert = [self, text] {
        if (!self) return;
        QTextCursor cursor = self->textCursor();
        insertLines(cursor, text);
        self->setTextCursor(cursor);
        self->ensureCursorVisible();
    };
    if (!EditorLoadHold::of(this).hold(insert)) insert();
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && continuationKey(event)) {
        event->accept();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool EditorWidget::continuationKey(QKeyEvent* event) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        if (!event->matches(QKeySequence::InsertParagraphSeparator)) return false;
    }
    QTextBlock block = cursor.block();
    // Where the cursor stands at a block end that is no line end.
    bool atPieceStart = cursor.position() == block.position() && isContinuation(block) &&
                        block.previous().isValid();
    bool atPieceEnd = cursor.position() == block.position() + block.length() - 1 &&
                      block.next().isValid() && isContinuation(block.next());
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        // Qt gives the new block the format of the old, continuation mark and
        // all; a typed line end always starts a line.
        if (!isContinuation(block)) return false;
        cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // The block end before the cursor is no character: the one before it
        // goes as well. Shift+Backspace is Backspace, as in Qt.
        if (!atPieceStart) return false;
        cursor.beginEditBlock();
        cursor.deletePreviousChar();
        if (!cursor.atStart()) cursor.deletePreviousChar();
        cursor.endEditBlock();
    } else if (event->matches(QKeySequence::Delete)) {
        if (!atPieceEnd) return false;
        cursor.beginEditBlock();
        cursor.deleteChar();
        if (!cursor.atEnd()) cursor.deleteChar();
        cursor.endEditBlock();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        // The word is looked for from the other side of the block end, which
        // would otherwise be all that goes.
        if (!atPieceStart) return false;
        cursor.setPosition(cursor.position() - 1);
        cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (!atPieceEnd) return false;
        cursor.setPosition(cursor.position() + 1);
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        return false;
    }
    setTextCursor(cursor);
    return true;
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    sinceDoubleClick_.start();
    doubleClickPoint_ = event->position().toPoint();
}

void EditorWidget::mousePressEvent(QMouseEvent* event) {
    // A press soon after a double click, where it was, is a triple click: Qt
    // would select the block, which may hold many lines.
    bool tripleClick = event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                       sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                       (event->position().toPoint() - doubleClickPoint_).manhattanLength() <
                           QApplication::startDragDistance();
    sinceDoubleClick_.invalidate();
    if (!tripleClick) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    selectLineAt(event->position().toPoint());
    event->accept();
}

void EditorWidget::selectLineAt(const QPoint& point) {
    int position = cursorForPosition(point).position();
    QTextCursor cursor(document());
    cursor.setPosition(lineStart(*document(), position));
    cursor.setPosition(lineEnd(*document(), position), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
