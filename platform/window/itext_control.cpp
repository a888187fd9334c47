/*
 * Shows or reads the text through the Qt property that fits the class of the wrapped widget, found
 * afresh at each call. Conversion between the locale's bytes and Qt's string happens on the
 * caller's thread; the widget itself is touched only inside the main-thread call.
 */
#include "platform/window/itext_control.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "platform/window/main_thread_call.h"

ITextControl::ITextControl(unsigned long id, QWidget* widget, Ownership ownership)
    : IWindow(id, widget, ownership) {}

ITextControl& ITextControl::setText(const char* text) {
    // A null text counts as the empty text.
    QString characters = QFile::decodeName(text ? text : "");
    onMainThread([&] {
        QWidget* control = widget();
        if (auto* field = qobject_cast<QLineEdit*>(control)) {
            field->setText(characters);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(characters);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(characters);
        } else if (control) {
            // A widget of another class carries its text as window title; with no widget left,
            // nothing happens.
            control->setWindowTitle(characters);
        }
    });
    return *this;
}

IString ITextControl::text() const {
    QString characters = onMainThread([&] {
        QWidget* control = widget();
        if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text();
        if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
        return control ? control->windowTitle() : QString();
    });
    return IString(QFile::encodeName(characters).toStdString());
}
