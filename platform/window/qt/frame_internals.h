#pragma once
// The parts of a frame that the layer's menus, information area and
// accelerators reach; not for the program.

#include "platform/library/resource_module.h"
#include "platform/window/ievent.h"

class IFrameWindow;
class IInfoArea;
class MenuTree;
class QWidget;

struct FrameInternals {
    // The frame whose top-level widget holds widget, or nullptr.
    static IFrameWindow* frameOf(const QWidget* widget);

    static MenuTree* menu(const IFrameWindow& frame);
    static void setMenu(IFrameWindow& frame, MenuTree* menu);
    static void setInfoArea(IFrameWindow& frame, IInfoArea* infoArea);
    static const AcceleratorTableResource* accelerators(const IFrameWindow& frame);

    // Gives the frame's handlers the command later, from the message loop,
    // unless the first menu item with its id is disabled by then or a modal
    // dialog is running then.
    static void postCommand(IFrameWindow& frame, unsigned long id, ICommandEvent::Source source);
    // Gives the frame's handlers a submenu that is about to show.
    static void menuShowing(IFrameWindow& frame, unsigned long submenuId);
    // Shows the help line of the highlighted menu item (0: none).
    static void showMenuHelp(IFrameWindow& frame, unsigned long id);
};
