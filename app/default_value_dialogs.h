#pragma once
// The small dialogs of the Options menu that edit one default value: the
// save or load folder (template 4115) and the output extension (4116). Each
// opens with the caller's string in its entry field, which has the input
// focus; OK (or Enter) stores the entry's text in that string, unchanged,
// and ends the dialog with 1; Cancel, Escape and closing it end it with 2
// and leave the string alone. The caller runs it modally and deletes it.

#include <memory>

#include "platform/library/istring.h"
#include "platform/window/command_handler.h"
#include "platform/window/ientry_field.h"
#include "platform/window/iframe_window.h"

class DefaultValueDialog : public IFrameWindow, public CommandHandler {
  public:
    ~DefaultValueDialog() override;

  protected:
    // value must outlive the dialog. IAccessError when the template or its
    // entry field is missing.
    DefaultValueDialog(unsigned long templateId, IString* value, IWindow* owner);
    bool command(ICommandEvent& event) override;

  private:
    std::unique_ptr<IEntryField> entryField;
    IString* value;
};

class DefaultDirectoryDialog : public DefaultValueDialog {
  public:
    DefaultDirectoryDialog(IString* value, IWindow* owner);
};

class DefaultExtentDialog : public DefaultValueDialog {
  public:
    DefaultExtentDialog(IString* value, IWindow* owner);
};
