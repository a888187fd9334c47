#pragma once
// The menu bar of a frame, loaded from a menu resource of the program. In the
// resource no item is disabled and none carries a check mark. Choosing an
// item (or the entry of an empty submenu) gives the frame the item's id as a
// command; a submenu about to show goes to the frame's menu handlers; the
// highlighted item's help line goes to the frame's info area.

#include <memory>

#include "platform/library/resource_module.h"
#include "platform/window/imenu.h"

class IFrameWindow;

class IMenuBar : public IMenu {
  public:
    // IAccessError when the program has no such menu.
    IMenuBar(const IResourceId& menuId, IFrameWindow* frame);
    ~IMenuBar() override;

  private:
    IFrameWindow* frame_;
    std::unique_ptr<MenuTree> tree_;
};
