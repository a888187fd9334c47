/*
 * Turns a style into a Qt message box, runs it on the main thread and maps the pressed button to a
 * Response. The overloads for resources and exceptions fetch their text and end in the first show.
 */
#include "platform/window/imessage_box.h"

#include <QFile>
#include <QMessageBox>

#include "platform/library/iexception.h"
#include "platform/window/iwindow.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/message_box_style.h"
#include "platform/window/qt/qt_application.h"

IMessageBox::IMessageBox(IWindow* owner) : owner_(owner) {}

IMessageBox& IMessageBox::setTitle(const char* title) {
    title_ = IString(title);
    return *this;
}

IMessageBox& IMessageBox::setTitle(const IResourceId& titleId) {
    return setTitle(findResourceString(titleId));
}

IMessageBox::Response IMessageBox::show(const char* text, const Style& style, unsigned long) {
    // The style is translated before any window work, so a style it rejects throws without a box
    // appearing.
    MessageBoxLook look = messageBoxLook(style);
    return onMainThread([&] {
        qtApplication();
        QWidget* parent = owner_ && owner_ != IWindow::desktopWindow() ? owner_->widget() : nullptr;
        QString title = QFile::decodeName(title_.c_str());
        // Only an owner with a widget can lend its title; a box owned by the desktop keeps an
        // empty one.
        if (title.isEmpty() && parent) title = parent->window()->windowTitle();
        QMessageBox box(look.icon, title, QFile::decodeName(text ? text : ""), look.buttons,
                        parent);
        box.setDefaultButton(look.defaultButton);
        box.setWindowModality(Qt::ApplicationModal);
        // exec runs its own event loop until a button ends the box.
        return responseOf(box.exec());
    });
}

IMessageBox::Response IMessageBox::show(const IResourceId& textId, const Style& style,
                                        unsigned long helpId) {
    return show(findResourceString(textId), style, helpId);
}

IMessageBox::Response IMessageBox::show(const IException& exception, unsigned long helpId) {
    return show(exception.text(0), okButton | informationIcon | moveable, helpId);
}
