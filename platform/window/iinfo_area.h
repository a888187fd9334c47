#pragma once
// The information area of a frame: a one-line field that shows, while a menu
// item is highlighted, the program's string whose id equals the item's id,
// and nothing otherwise.

#include "platform/library/istring.h"
#include "platform/window/iwindow.h"

class IFrameWindow;

class IInfoArea : public IWindow {
  public:
    explicit IInfoArea(IFrameWindow* frame, unsigned long id = 0);
    ~IInfoArea() override;

    // The line for menu item id; 0 (or an id without a string) clears it.
    IInfoArea& showHelpFor(unsigned long id);
    // The text shown now.
    IString text() const;

  private:
    IFrameWindow* frame_;
};
