#pragma once
// The Qt widget behind IMultiLineEdit: a plain-text editor whose clipboard
// text is exactly the characters shown, and which takes pasted line ends of
// every kind (CR LF, CR, LF, U+2028, U+2029) as its own. Its lines lie in
// the document's blocks as text_blocks.h says; the keys and the triple
// click that Qt ties to blocks work on lines here.

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>

#include "platform/window/qt/continuation_keeper.h"

class EditorWidget : public QPlainTextEdit {
  public:
    explicit EditorWidget(QWidget* parent);

    // The whole text with LF line ends, nothing replaced.
    QString rawText() const;
    // The selected text with LF line ends.
    QString selectedPlainText() const;

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // Carries out the keys whose meaning Qt ties to block ends, where a
    // block end is no line end; false when Qt's own handling is right.
    bool continuationKey(QKeyEvent* event);
    void selectLineAt(const QPoint& point);

    ContinuationKeeper continuations_;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};

// Qt's paragraph and line separators as LF.
QString withLineFeeds(QString text);
