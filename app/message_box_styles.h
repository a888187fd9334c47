#pragma once
// The styles of the program's message boxes.

#include "platform/window/imessage_box.h"

// An OK button and the information icon: errors and the About box.
inline constexpr IMessageBox::Style kInformationBox =
    IMessageBox::okButton | IMessageBox::informationIcon | IMessageBox::applicationModal |
    IMessageBox::moveable;
// Yes and No with the query icon: the question before a file is replaced.
inline constexpr IMessageBox::Style kYesNoQueryBox =
    IMessageBox::yesNoButton | IMessageBox::queryIcon | IMessageBox::applicationModal |
    IMessageBox::moveable;
// An OK button alone, neither icon nor moving: the boxes before the program ends.
inline constexpr IMessageBox::Style kPlainBox =
    IMessageBox::okButton | IMessageBox::applicationModal;
