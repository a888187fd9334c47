#pragma once
// Turns the command events of the windows it serves into calls of command.

#include "platform/window/ievent.h"
#include "platform/window/ihandler.h"

class CommandHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    // True when the command was carried out; false leaves it to the window's
    // default processing, which does nothing with it.
    virtual bool command(ICommandEvent& event);
};
