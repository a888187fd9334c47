#pragma once
// The base of every window of the layer. A window wraps one Qt widget, which
// it owns. Every operation may be called from any thread; it is carried out
// on the main thread while the caller waits (main_thread_call.h). Positions
// and sizes are in pels with the origin at the lower-left corner of the
// parent (the desktop for a frame), y upwards.

#include <memory>

#include "platform/window/geometry.h"

class IEvent;
class IException;
class IHandler;
class QWidget;
class WindowExceptionHandler;

class IWindow {
  public:
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;
    virtual ~IWindow();

    unsigned long id() const;

    virtual IWindow& show(bool showWindow = true);
    IWindow& hide() { return show(false); }
    bool isVisible() const;
    // Gives the window the input focus; a hidden window gets it when shown.
    IWindow& setFocus();

    virtual IWindow& sizeTo(const ISize& size);
    virtual IWindow& moveTo(const IPoint& position);
    virtual IPoint position() const;
    virtual ISize size() const;

    // The desktop: the parent and owner that stands for "no window".
    static IWindow* desktopWindow();

    // Installs the application-wide window exception handler (nullptr removes
    // it) and answers the one installed before.
    static WindowExceptionHandler* setExceptionHandler(WindowExceptionHandler* handler);
    static WindowExceptionHandler* exceptionHandler();
    // Forwards to the installed handler; false when none is installed.
    static bool handleException(IException& exception, IEvent& event);

    // Hands event to the window's handlers, the one attached last first, until
    // one answers true. An IException that escapes a handler goes to
    // handleException; when that answers false it is raised again.
    bool dispatch(IEvent& event);

    // The wrapped widget; nullptr for the desktop or once Qt destroyed it.
    QWidget* widget() const;

  protected:
    // owned: the window destroys widget with itself; wrapped: widget belongs
    // to another window (a control of a dialog) and outlives the wrapper.
    enum class Ownership { owned, wrapped };
    // widget may be nullptr (the desktop).
    IWindow(unsigned long id, QWidget* widget, Ownership ownership = Ownership::owned);

  private:
    friend class IHandler;
    void addHandler(IHandler* handler);
    void removeHandler(IHandler* handler);

    struct Data;
    std::unique_ptr<Data> data_;
};
