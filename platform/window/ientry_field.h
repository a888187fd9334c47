#pragma once
// A one-line entry field. This one wraps an existing control of a dialog
// (a frame built from a dialog template): destroying the wrapper leaves the
// control to its dialog. Its length limit is the window system's default.

#include "platform/window/itext_control.h"

class IEntryField : public ITextControl {
  public:
    // The entry field with the given id among parent's controls;
    // IAccessError when parent has no such entry field.
    IEntryField(unsigned long id, IWindow* parent);
};
