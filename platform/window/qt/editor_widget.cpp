#include "platform/window/qt/editor_widget.h"

#include <QMimeData>
#include <QTextDocument>

QString withLineFeeds(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

EditorWidget::EditorWidget(QWidget* parent) : QPlainTextEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

QString EditorWidget::rawText() const {
    return withLineFeeds(document()->toRawText());
}

QMimeData* EditorWidget::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(withLineFeeds(textCursor().selectedText()));
    return data;
}

bool EditorWidget::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void EditorWidget::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    textCursor().insertText(text);
    ensureCursorVisible();
}
