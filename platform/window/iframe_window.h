#pragma once
// A frame window: title bar, system menu, sizing border, an optional menu
// bar, accelerator table, icon and information area, and one client window
// that fills it. Built from the program's resources by the frame's id.
// Position and size are the frame's own, window decorations included, with
// the origin at the lower-left corner of the desktop (iwindow.h); they are
// applied to the frame once the window system tells the decorations' extent.
// Closing the frame (its system menu, the window manager) ends the message
// loop of ICurrentApplication::run.
//
// A frame built from a dialog template is a dialog instead: its controls
// come from the template, it is not resizable, and closing it ends only the
// dialog (dialog_widget.h tells how its buttons and keys become commands).

#include <memory>

#include "platform/library/resource_module.h"
#include "platform/window/ievent.h"
#include "platform/window/iwindow.h"
#include "platform/window/style_bits.h"

class DialogWidget;
class FrameWidget;
struct FrameInternals;

class IFrameWindow : public IWindow {
  public:
    using Style = StyleBits<IFrameWindow>;
    static constexpr Style minimizedIcon{0x0001}, accelerator{0x0002}, titleBar{0x0004},
        systemMenu{0x0008}, minimizeButton{0x0010}, maximizeButton{0x0020}, sizingBorder{0x0040},
        windowList{0x0080};
    // Title bar, system menu, minimize and maximize buttons, sizing border,
    // an entry in the desktop's window list.
    static Style defaultStyle();

    // Created invisible, where and as large as the system proposes. With
    // accelerator the accelerator table id is loaded, with minimizedIcon the
    // icon id; IAccessError when the program lacks one of them.
    IFrameWindow(const Style& style, const IResourceId& id);

    // Where the frame comes from; only a dialog template is offered.
    enum FrameSource { dialogResource };
    // The dialog of template id, owned by owner (the desktop or nullptr: no
    // owner), placed and sized as the template says. Created invisible;
    // showModally shows it. IAccessError when the program has no such
    // template. Main thread or any thread, as every window operation.
    IFrameWindow(const IResourceId& id, IWindow* owner, FrameSource source);
    ~IFrameWindow() override;

    // A dialog only (IInvalidRequest otherwise): shows it modally to the
    // whole application and returns when dismiss ended it, answering the
    // value given to dismiss. Events go on being dispatched meanwhile.
    unsigned long showModally();
    // Ends the modal run of showModally with result (hides the dialog).
    IFrameWindow& dismiss(unsigned long result);
    // The value last given to dismiss; 0 before.
    unsigned long result() const;

    // Makes client the window that fills the frame (nullptr: none).
    IFrameWindow& setClient(IWindow* client);
    IWindow* client() const;

    // The icon of the frame and of its entry in the window list; IAccessError
    // when the program has no such icon.
    IFrameWindow& setIcon(const IResourceId& iconId);

    IWindow& show(bool showWindow = true) override;
    IWindow& sizeTo(const ISize& size) override;
    IWindow& moveTo(const IPoint& position) override;
    IPoint position() const override;
    ISize size() const override;

  private:
    friend struct FrameInternals;
    FrameWidget* frameWidget() const;
    DialogWidget* dialogWidget() const;

    struct Data;
    std::unique_ptr<Data> data_;
};
