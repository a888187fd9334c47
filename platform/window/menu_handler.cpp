/*
 * Passes menu events to menuShowing and answers false for other events, so further handlers get
 * them.
 */
#include "platform/window/menu_handler.h"

bool MenuHandler::dispatchHandlerEvent(IEvent& event) {
    auto* menuEvent = dynamic_cast<IMenuEvent*>(&event);
    return menuEvent && menuShowing(*menuEvent, menuEvent->submenu());
}

bool MenuHandler::menuShowing(IMenuEvent&, ISubmenu&) {
    return false;
}
