/*
 * Translates a message box style into Qt's icon and buttons, and the button pressed in Qt back
 * into a response. The style holds a button field and an icon field, and each is matched as a
 * whole value, so a combination without a case of its own throws.
 */
#include "platform/window/qt/message_box_style.h"

#include <string>

#include "platform/library/iexception.h"

namespace {

// Style bits outside these two masks are ignored and never cause a throw.
constexpr unsigned long kButtonBits = 0x000f;
constexpr unsigned long kIconBits = 0x00f0;

}  // namespace

MessageBoxLook messageBoxLook(const IMessageBox::Style& style) {
    unsigned long bits = style.asUnsignedLong();
    MessageBoxLook look{};
    switch (bits & kButtonBits) {
        case IMessageBox::okButton.asUnsignedLong():
            look.buttons = QMessageBox::Ok;
            look.defaultButton = QMessageBox::Ok;
            break;
        case IMessageBox::yesNoButton.asUnsignedLong():
            look.buttons = QMessageBox::Yes | QMessageBox::No;
            look.defaultButton = QMessageBox::Yes;
            break;
        default:
            throw IInvalidParameter("message box buttons " + std::to_string(bits & kButtonBits));
    }
    switch (bits & kIconBits) {
        // A style without icon bits is valid and shows none.
        case 0:
            look.icon = QMessageBox::NoIcon;
            break;
        case IMessageBox::queryIcon.asUnsignedLong():
            look.icon = QMessageBox::Question;
            break;
        case IMessageBox::informationIcon.asUnsignedLong():
            look.icon = QMessageBox::Information;
            break;
        default:
            throw IInvalidParameter("message box icon " + std::to_string(bits & kIconBits));
    }
    return look;
}

IMessageBox::Response responseOf(int pressed) {
    switch (pressed) {
        case QMessageBox::Ok:
            return IMessageBox::ok;
        case QMessageBox::Yes:
            return IMessageBox::yes;
        case QMessageBox::No:
            return IMessageBox::no;
        // A value for a button that messageBoxLook never offers ends here instead of throwing.
        default:
            return IMessageBox::unknown;
    }
}
