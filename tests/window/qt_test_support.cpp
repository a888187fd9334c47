#include "tests/window/qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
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
