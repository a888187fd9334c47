#pragma once
// A control that shows a text: an entry field, a static text, a push button.
// Texts are bytes in the locale's encoding. Callable from any thread.

#include "platform/library/istring.h"
#include "platform/window/iwindow.h"

class ITextControl : public IWindow {
  public:
    ITextControl& setText(const char* text);
    IString text() const;

  protected:
    ITextControl(unsigned long id, QWidget* widget, Ownership ownership);
};
