#pragma once
// The Qt widget behind IMultiLineEdit: a plain-text editor whose clipboard
// text is exactly the characters shown, and which takes pasted line ends of
// every kind (CR LF, CR, LF) as its own.

#include <QPlainTextEdit>

class EditorWidget : public QPlainTextEdit {
  public:
    explicit EditorWidget(QWidget* parent);

    // The whole text with LF line ends, nothing replaced.
    QString rawText() const;

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// Qt's paragraph and line separators as LF.
QString withLineFeeds(QString text);
