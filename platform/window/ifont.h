#pragma once
// A font by face name and point size. Copies share one font: a change made
// through one copy shows in all of them.

#include <memory>

#include "platform/library/istring.h"

class IWindow;
class QFont;

class IFont {
  public:
    // The font window uses at this moment; with no window, the desktop's
    // default font. A font made before the window system runs (a global)
    // takes the desktop's default font when it is first asked.
    explicit IFont(const IWindow* window = nullptr);
    // A face name longer than 31 characters is cut to 31. A face the system
    // lacks is no error: windows show the nearest font the system has.
    IFont(const char* faceName, unsigned long pointSize);

    IString name() const;
    // The size in whole points, any fraction dropped. A font taken from a
    // window or the font dialog keeps the rest of what it was (a fraction of
    // a point, a size set in pixels, an emphasis) for the windows it is
    // given to.
    unsigned long pointSize() const;

    // Each leaves a font of this face name and whole size, nothing more.
    IFont& setName(const char* faceName);
    IFont& setPointSize(unsigned long pointSize);

  private:
    friend class IFontDialog;
    friend class IMultiLineEdit;
    struct Data;
    void resolve() const;
    // The font to give a widget; main thread.
    QFont qtFont() const;
    // Takes font, as a window or the font dialog has it, into the shared data.
    void adopt(const QFont& font) const;
    std::shared_ptr<Data> data_;
};
