#pragma once
// Helpers for tests that drive the window layer's widgets offscreen.

#include <QFileDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/window/command_handler.h"
#include "platform/window/iframe_window.h"
#include "platform/window/iinfo_area.h"
#include "platform/window/imenu_bar.h"
#include "platform/window/imulti_line_edit.h"

class QWidget;

// Lets test failures print Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Runs the main thread's events for about ms milliseconds (at least once).
void runEventsFor(int ms);

// Runs events until done() or timeoutMs passed; answers done().
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// A frame as the program builds it: menu 100, the information area and an
// editor as its client. Not shown.
struct ProgramFrame {
    ProgramFrame() { frame.setClient(&editor); }
    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    IMultiLineEdit editor{101, &frame, &frame};
    IMenuBar menuBar{100, &frame};
    IInfoArea infoArea{&frame};
};

// Records the commands a frame receives.
class CommandRecorder : public CommandHandler {
  public:
    std::vector<unsigned long> commands;

  protected:
    bool command(ICommandEvent& event) override {
        commands.push_back(event.commandId());
        return true;
    }
};

// Watches for modal dialogs while it lives: act is called once for each one
// that shows (typically to look at it and end it). Message boxes are left
// to MessageBoxSpy.
class ModalDialogSpy {
  public:
    explicit ModalDialogSpy(std::function<void(QWidget*)> act);
    ~ModalDialogSpy();
    int seen() const { return seen_; }

  private:
    struct Watch;
    Watch* watch_;
    int seen_ = 0;
};

// What a file dialog looked like as it opened.
struct ShownFileDialog {
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool native = true;
    bool confirmsOverwrite = true;
    QString directory;  // absolute
    QStringList filters;
    QString field;  // the name field's text
    QString defaultSuffix;
};

// Watches for file dialogs while it lives: each one is recorded, then the
// text typed goes into its name field and the dialog is confirmed, or it is
// cancelled when there is no text to type.
class FileDialogSpy {
  public:
    explicit FileDialogSpy(std::optional<QString> typed);
    const std::vector<ShownFileDialog>& dialogs() const { return dialogs_; }

  private:
    std::vector<ShownFileDialog> dialogs_;
    ModalDialogSpy spy_;
};

// What a message box showed, and who its parent was.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    const QWidget* parent = nullptr;
};

// Watches for message boxes while it lives: each one that appears is
// recorded and answered with the button given.
class MessageBoxSpy {
  public:
    explicit MessageBoxSpy(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~MessageBoxSpy();
    const std::vector<ShownBox>& boxes() const { return boxes_; }

  private:
    struct Watch;
    Watch* watch_;
    std::vector<ShownBox> boxes_;
};

// What a font dialog showed as it opened.
struct ShownFontDialog {
    QString title;
    QFont font;
    const QWidget* parent = nullptr;
};

// Watches for font dialogs while it lives: each one that appears is recorded,
// then given choice and closed with OK, or closed with Cancel without one.
class FontDialogDriver {
  public:
    explicit FontDialogDriver(std::optional<QFont> choice);
    ~FontDialogDriver();
    const std::vector<ShownFontDialog>& dialogs() const { return dialogs_; }

  private:
    struct Watch;
    Watch* watch_;
    std::vector<ShownFontDialog> dialogs_;
};
