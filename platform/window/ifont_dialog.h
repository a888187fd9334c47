#pragma once
// The system font dialog: starts from a font, offers the system's fonts and
// writes the user's choice back into that same font object when the dialog
// ends with OK. Callable from any thread: the dialog runs on the main thread
// while the caller waits.

#include "platform/library/istring.h"
#include "platform/library/resource_module.h"
#include "platform/window/style_bits.h"

class IFont;
class IWindow;

class IFontDialog {
  public:
    using Style = StyleBits<IFontDialog>;
    // A modal dialog of all the system's fonts; the only style there is.
    static Style defaultStyle() { return Style(); }

    // What the dialog starts from and where the choice goes.
    class Settings {
      public:
        // font is the caller's; it must outlive the dialog.
        explicit Settings(IFont* font);
        Settings& setTitle(const char* title);
        Settings& setTitle(const IResourceId& titleId);

      private:
        friend class IFontDialog;
        IFont* font_;
        IString title_;
    };

    // Shows the dialog modally above owner (parent the desktop: a window of
    // its own) and returns when the user closes it. On OK the settings' font
    // takes the choice: face, size and style. IAccessError naming WinFontDlg
    // when the dialog cannot be shown: the owner no longer exists or the
    // system offers no fonts.
    IFontDialog(IWindow* parent, IWindow* owner, const Style& style, Settings& settings);

    // True when the dialog ended with OK.
    bool pressedOK() const { return pressedOK_; }

  private:
    bool pressedOK_ = false;
};
