#pragma once
// Events that the window layer hands to handlers.

class IWindow;
class ISubmenu;

class IEvent {
  public:
    explicit IEvent(IWindow* window) : window_(window) {}
    virtual ~IEvent() = default;

    // The window the event is for.
    IWindow* window() const { return window_; }

  private:
    IWindow* window_;
};

// A command: the id of a chosen menu item, of a pressed accelerator key or
// of a dialog's push button (Escape and closing a dialog give its Cancel).
class ICommandEvent : public IEvent {
  public:
    enum Source { menu, accelerator, pushButton };
    ICommandEvent(IWindow* window, unsigned long commandId, Source source)
        : IEvent(window), commandId_(commandId), source_(source) {}

    unsigned long commandId() const { return commandId_; }
    Source source() const { return source_; }

  private:
    unsigned long commandId_;
    Source source_;
};

// A submenu of the window's menu is about to show.
class IMenuEvent : public IEvent {
  public:
    IMenuEvent(IWindow* window, ISubmenu& submenu) : IEvent(window), submenu_(submenu) {}
    ISubmenu& submenu() const { return submenu_; }

  private:
    ISubmenu& submenu_;
};
