#pragma once
// The application's window exception handler: shows every library exception
// that escapes the handling of a window event in a box owned by the main
// window, and lets the program go on.

#include "platform/window/window_exception_handler.h"

class MainWindow;

class MainExceptionHandler : public WindowExceptionHandler {
  public:
    explicit MainExceptionHandler(MainWindow* window);

    // Title "Tagrinse : <class name>:<error id>"; text the exception's oldest
    // text ("No error text available" without one), or for error id 4097 a
    // fixed clipboard text. Answers true.
    bool handleException(IException& exception, IEvent& event) override;

  private:
    MainWindow* window;  // the box's owner; not owned
};
