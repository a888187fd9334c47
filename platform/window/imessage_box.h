#pragma once
// A modal message box. Owned by a window it stays above it; owned by the
// desktop (IWindow::desktopWindow()) it has no parent window. Callable from
// any thread: the box runs on the main thread while the caller waits, and the
// main thread goes on dispatching events meanwhile.

#include "platform/library/istring.h"
#include "platform/library/resource_module.h"
#include "platform/window/style_bits.h"

class IException;
class IWindow;

class IMessageBox {
  public:
    using Style = StyleBits<IMessageBox>;
    // Buttons (one of): OK, Yes and No. Icons (one of): none, query,
    // information. Modality and movability: always application modal and
    // moveable.
    static constexpr Style okButton{0x0000}, yesNoButton{0x0004}, queryIcon{0x0010},
        informationIcon{0x0030}, applicationModal{0x0000}, moveable{0x4000};

    // The button pressed.
    enum Response { unknown = 0, ok = 1, yes = 6, no = 7 };

    explicit IMessageBox(IWindow* owner);

    // An empty title is the owner's title text.
    IMessageBox& setTitle(const char* title);
    IMessageBox& setTitle(const IResourceId& titleId);

    // Shows text (or the program's string textId) with the buttons and icon
    // of style; IInvalidParameter for other buttons or icons. The help id is
    // not used.
    Response show(const char* text, const Style& style, unsigned long helpId = 0);
    Response show(const IResourceId& textId, const Style& style, unsigned long helpId = 0);
    // An error box: the exception's newest text, an OK button and the
    // information icon.
    Response show(const IException& exception, unsigned long helpId = 0);

  private:
    IWindow* owner_;
    IString title_;
};
