#pragma once
// The Qt widget behind a frame built from a dialog template: the template's
// controls at their places, each named by its id. Push buttons, Escape and
// the title bar's close give the frame's handlers a command (Escape and the
// close give 2, as Cancel); a command no handler takes ends the dialog with
// its id as the result.

#include <QDialog>

#include "platform/library/resource_module.h"

class IFrameWindow;

class DialogWidget : public QDialog {
  public:
    // owner may be nullptr (no owner). The widget is not shown.
    DialogWidget(IFrameWindow* frame, const DialogTemplateResource& dialogTemplate, QWidget* owner);

    IFrameWindow* frame() const { return frame_; }
    // The control with the given id, or nullptr.
    QWidget* control(unsigned long id) const;

    // Runs the dialog modally until dismiss; answers the value given to it.
    unsigned long showModally();
    void dismiss(unsigned long result);
    unsigned long result() const { return result_; }

  protected:
    void reject() override;

  private:
    void addControl(const DialogItem& item, double unitX, double unitY, int clientHeight);
    void command(unsigned long id);

    IFrameWindow* frame_;
    unsigned long result_ = 0;
};

// The name a control of a dialog carries: its id in decimal.
QString controlName(unsigned long id);
