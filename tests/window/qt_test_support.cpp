#include "tests/window/qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QTimer>

void runEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (clock.elapsed() < ms);
}

bool runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

struct MessageBoxSpy::Watch {
    QTimer timer;
};

MessageBoxSpy::MessageBoxSpy(QMessageBox::StandardButton answer) : watch_(new Watch) {
    watch_->timer.setInterval(10);
    QObject::connect(&watch_->timer, &QTimer::timeout, [this, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                              box->parentWidget()});
            QAbstractButton* button = box->button(answer);
            if (!button) button = box->buttons().value(0);
            if (button) button->click();
        }
    });
    watch_->timer.start();
}

MessageBoxSpy::~MessageBoxSpy() {
    delete watch_;
}

struct FontDialogDriver::Watch {
    QTimer timer;
};

FontDialogDriver::FontDialogDriver(std::optional<QFont> choice) : watch_(new Watch) {
    watch_->timer.setInterval(10);
    QObject::connect(&watch_->timer, &QTimer::timeout, [this, choice] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFontDialog*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            dialogs_.push_back(
                {dialog->windowTitle(), dialog->currentFont(), dialog->parentWidget()});
            if (!choice) {
                dialog->reject();
                continue;
            }
            dialog->setCurrentFont(*choice);
            dialog->accept();
        }
    });
    watch_->timer.start();
}

FontDialogDriver::~FontDialogDriver() {
    delete watch_;
}
