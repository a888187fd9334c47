#pragma once
// Entry from Qt into the layer's event dispatch. Qt's event loop cannot carry
// exceptions, so one that escapes the dispatch (no window exception handler
// took it) ends the message loop and ICurrentApplication::run raises it
// again in its caller.

#include <exception>

class IEvent;
class IWindow;

// Dispatches event to window on the main thread; answers whether a handler
// took it (false once an exception escaped).
bool deliverEvent(IWindow& window, IEvent& event);

// The exception that ended the message loop, if any; taking it clears it.
std::exception_ptr takeEscapedException();
