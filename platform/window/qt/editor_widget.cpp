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
    bool atBlockStart = cursor.position() == block.position();
    bool atBlockEnd = cursor.position() == block.position() + block.length() - 1;
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        // Qt gives the new block the format of the old, continuation mark and
        // all; a typed line end always starts a line.
        if (!isContinuation(block)) return false;
        cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
    } else if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        // The block end before the cursor is no character: the one before it
        // goes as well.
        if (!atBlockStart || !isContinuation(block) || !block.previous().isValid()) return false;
        cursor.beginEditBlock();
        cursor.deletePreviousChar();
        if (!cursor.atStart()) cursor.deletePreviousChar();
        cursor.endEditBlock();
    } else if (event->matches(QKeySequence::Delete)) {
        if (!atBlockEnd || !block.next().isValid() || !isContinuation(block.next())) return false;
        cursor.beginEditBlock();
        cursor.deleteChar();
        if (!cursor.atEnd()) cursor.deleteChar();
        cursor.endEditBlock();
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
