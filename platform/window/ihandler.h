#pragma once
// The base of the handlers that windows hand their events to. A handler may
// serve several windows; a window asks its handlers in turn, the one attached
// last first, until one answers true. Destroying either side detaches it.

#include <vector>

class IEvent;
class IWindow;

class IHandler {
  public:
    IHandler() = default;
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;
    virtual ~IHandler();

    // Attaches the handler to window (main thread only).
    virtual IHandler& handleEventsFor(IWindow* window);
    virtual IHandler& stopHandlingEventsFor(IWindow* window);

    // True when the handler took the event.
    virtual bool dispatchHandlerEvent(IEvent& event) = 0;

  private:
    friend class IWindow;
    std::vector<IWindow*> windows_;
};
