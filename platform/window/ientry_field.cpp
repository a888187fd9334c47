/*
 * Finds a dialog's existing line edit by its control id and wraps it without owning it. The lookup
 * runs in the base class's initializer, so a failed one throws before any part of the wrapper is
 * built.
 */
#include "platform/window/ientry_field.h"

#include <QLineEdit>
#include <string>

#include "platform/library/iexception.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/dialog_widget.h"

namespace {

QWidget* existingEntryField(unsigned long id, IWindow* parent) {
    return onMainThread([&]() -> QWidget* {
        QWidget* owner = parent ? parent->widget() : nullptr;
        auto* field =
            owner ? owner->findChild<QLineEdit*>(controlName(id), Qt::FindDirectChildrenOnly)
                  : nullptr;
        // A null parent, or one without a widget, ends here too.
        if (!field) throw IAccessError("the window has no entry field " + std::to_string(id));
        return field;
    });
}

}  // namespace

IEntryField::IEntryField(unsigned long id, IWindow* parent)
    : ITextControl(id, existingEntryField(id, parent), Ownership::wrapped) {}
