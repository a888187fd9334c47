/*
 * An event that is not a command, or that command declines, is answered with false.
 */
#include "platform/window/command_handler.h"

bool CommandHandler::dispatchHandlerEvent(IEvent& event) {
    auto* commandEvent = dynamic_cast<ICommandEvent*>(&event);
    return commandEvent && command(*commandEvent);
}

bool CommandHandler::command(ICommandEvent&) {
    return false;
}
