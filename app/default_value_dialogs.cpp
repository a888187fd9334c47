/*
 * Shows a one-field dialog for editing a string and hands the result back through the caller's
 * pointer. The base constructor attaches the command handler and fills the field, command() ends
 * the dialog, and the two derived classes differ only in the template id they pass.
 */
#include "app/default_value_dialogs.h"

#include "platform/window/ievent.h"
#include "resources/dialog_templates.h"

namespace {

constexpr unsigned long kDirectoryTemplate = 4115;
constexpr unsigned long kExtentTemplate = 4116;
constexpr unsigned long kOk = 1;
constexpr unsigned long kCancel = 2;

}  // namespace

DefaultValueDialog::DefaultValueDialog(unsigned long templateId, IString* value, IWindow* owner)
    : IFrameWindow(templateId, owner, IFrameWindow::dialogResource),
      CommandHandler(),
      value(value) {
    CommandHandler::handleEventsFor(this);
    entryField = std::make_unique<IEntryField>(kDialogEntryField, this);
    entryField->setText(*value);
    entryField->setFocus();
}

// The entry field goes first, then the handler part, then the frame.
DefaultValueDialog::~DefaultValueDialog() = default;

bool DefaultValueDialog::command(ICommandEvent& event) {
    switch (event.commandId()) {
        // The caller's string is written before dismiss ends the dialog, so it is complete by the
        // time the modal call returns.
        case kOk:
            *value = entryField->text();
            dismiss(kOk);
            return true;
        case kCancel:
            dismiss(kCancel);
            return true;
        default:
            return false;
    }
}

DefaultDirectoryDialog::DefaultDirectoryDialog(IString* value, IWindow* owner)
    : DefaultValueDialog(kDirectoryTemplate, value, owner) {}

DefaultExtentDialog::DefaultExtentDialog(IString* value, IWindow* owner)
    : DefaultValueDialog(kExtentTemplate, value, owner) {}
