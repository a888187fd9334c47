#pragma once
// What the style bits of a message box mean in Qt's terms.

#include <QMessageBox>

#include "platform/window/imessage_box.h"

struct MessageBoxLook {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

// IInvalidParameter for buttons or an icon the layer does not offer.
MessageBoxLook messageBoxLook(const IMessageBox::Style& style);

// The answer for the button pressed.
IMessageBox::Response responseOf(int pressed);
