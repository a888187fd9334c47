#pragma once
// Calls menuShowing when a submenu of a window it serves is about to show.

#include "platform/window/ievent.h"
#include "platform/window/ihandler.h"

class MenuHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    // Called before submenu shows; its items may still be changed here.
    virtual bool menuShowing(IMenuEvent& event, ISubmenu& submenu);
};
