/*
 * Runs the event loop for tests and answers dialogs that would otherwise block them. Each watcher
 * starts a 10 ms timer in its constructor; the timer also fires inside the nested event loop of a
 * modal dialog, which is how a dialog gets closed while the code that opened it is still waiting.
 * A watcher must therefore exist before the dialog is opened, on the thread that runs the events.
 * The file dialog watcher has no timer of its own and acts through ModalDialogSpy.
 */
#include "tests/window/qt_test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

void runEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    // The test comes after the pass, so runEventsFor(0) still handles what is pending once.
    do {
        QCoreApplication::sendPostedEvents();
        // The 10 limits a single pass, so a steady stream of events cannot keep the loop from
        // looking at the clock.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (clock.elapsed() < ms);
}

bool runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // A condition that already holds returns without running any events.
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked again, because the last pass before the timeout may have fulfilled it. done is thus
    // called repeatedly and should have no side effects.
    return done();
}

struct MessageBoxSpy::Watch {
    QTimer timer;
};

MessageBoxSpy::MessageBoxSpy(QMessageBox::StandardButton answer) : watch_(new Watch) {
    watch_->timer.setInterval(10);
    // The connection belongs to the timer, so it lasts as long as watch_ does.
    QObject::connect(&watch_->timer, &QTimer::timeout, [this, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // A click hides the box, so this check also keeps an answered box from being recorded
            // again at the next tick.
            if (!box || !box->isVisible()) continue;
            boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                              box->parentWidget()});
            QAbstractButton* button = box->button(answer);
            // Falls back to the first button so that a box without the wanted one still closes and
            // the test does not hang. value(0) gives null for an empty list.
            if (!button) button = box->buttons().value(0);
            if (button) button->click();
        }
    });
    watch_->timer.start();
}

MessageBoxSpy::~MessageBoxSpy() {
    // Deleting the timer ends the connection, so the callback cannot run on a destroyed spy.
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
            // Recorded before the choice is applied, so the font kept is the one the dialog opened
            // with.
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

struct ModalDialogSpy::Watch {
    QTimer timer;
    // A QPointer becomes null when its widget is destroyed, so a new dialog at a reused address is
    // not mistaken for one already handled.
    std::vector<QPointer<QWidget>> handled;
};

ModalDialogSpy::ModalDialogSpy(std::function<void(QWidget*)> act) : watch_(new Watch) {
    watch_->timer.setInterval(10);
    QObject::connect(&watch_->timer, &QTimer::timeout, [this, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<QMessageBox*>(modal) || !modal->isVisible()) return;
        for (const QPointer<QWidget>& done : watch_->handled) {
            if (done == modal) return;
        }
        // Noted before act runs: act may leave the dialog open or run events itself, and the next
        // tick would otherwise call it again for the same dialog.
        watch_->handled.emplace_back(modal);
        ++seen_;
        act(modal);
    });
    watch_->timer.start();
}

ModalDialogSpy::~ModalDialogSpy() {
    delete watch_;
}

namespace {

ShownFileDialog shownFileDialog(const QFileDialog& dialog) {
    ShownFileDialog shown;
    shown.mode = dialog.acceptMode();
    // Both options are phrased as "don't", so they are inverted here.
    shown.native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
    shown.confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    shown.directory = dialog.directory().absolutePath();
    shown.filters = dialog.nameFilters();
    // This is the object name of the name field inside Qt's own dialog. When no such child exists,
    // field stays empty.
    if (auto* field = dialog.findChild<QLineEdit*>("fileNameEdit")) shown.field = field->text();
    shown.defaultSuffix = dialog.defaultSuffix();
    return shown;
}

}  // namespace

FileDialogSpy::FileDialogSpy(std::optional<QString> typed)
    : spy_([this, typed](QWidget* widget) {
          auto* dialog = qobject_cast<QFileDialog*>(widget);
          if (!dialog) return;
          // Recorded before anything is typed, so the field text is what the program proposed.
          dialogs_.push_back(shownFileDialog(*dialog));
          if (!typed) {
              dialog->reject();
              return;
          }
          // As with typed keys, the name typed replaces the file marked in
          // the list (the dialog does that only while its field has the
          // focus, which an offscreen window may lack).
          for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
              if (view->selectionModel()) view->selectionModel()->clear();
          }
          dialog->findChild<QLineEdit*>("fileNameEdit")->setText(*typed);
          // accept() is protected in QFileDialog, so it is called by name through the meta-object.
          QMetaObject::invokeMethod(dialog, "accept");
      }) {}
