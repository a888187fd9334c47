#pragma once
// A submenu of a window's menu, as handed to MenuHandler::menuShowing; the
// item operations reach the items inside it. Valid during that call only.

#include "platform/window/imenu.h"

class ISubmenu : public IMenu {
  public:
    ISubmenu(MenuTree* tree, unsigned long id) : id_(id) { setTree(tree, id); }
    unsigned long id() const { return id_; }

  private:
    unsigned long id_;
};
