#pragma once
// The application-wide handler for library exceptions that escape the
// handling of a window event (see IWindow::setExceptionHandler).

class IException;
class IEvent;

class WindowExceptionHandler {
  public:
    // A handler that is destroyed while installed is removed first, so it is
    // never called after its end.
    virtual ~WindowExceptionHandler();

    // Called on the main thread with the exception and the event whose
    // handling raised it. True: the exception is handled and the message loop
    // goes on; false: the exception is passed on.
    virtual bool handleException(IException& exception, IEvent& event) = 0;
};
