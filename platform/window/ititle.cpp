/*
 * Holds the two parts of a title and rebuilds the whole window title whenever one changes. The
 * public setters end in setText, which stores the part and calls update within one main-thread
 * call, so after construction the parts are used on that thread only and need no lock.
 */
#include "platform/window/ititle.h"

#include <QFile>
#include <QWidget>

#include "platform/window/iwindow.h"
#include "platform/window/main_thread_call.h"

namespace {

IString stringOf(const IResourceId& id) {
    // An id without a string gives the empty text, as id 0 does.
    const char* text = id.id() ? findResourceString(id) : nullptr;
    return IString(text ? text : "");
}

// Qt reads "[*]" in a window title as the place of a modified mark; doubled
// it stands for itself.
QString literalWindowTitle(const IString& text) {
    QString title = QFile::decodeName(text.c_str());
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return title;
}

}  // namespace

ITitle::ITitle(IWindow* frame, const IResourceId& objectTextId, const IResourceId& viewTextId,
               unsigned long)
    : frame_(frame), objectText_(stringOf(objectTextId)), viewText_(stringOf(viewTextId)) {
    update();
}

ITitle& ITitle::setObjectText(const char* text) {
    return setText(objectText_, text);
}

ITitle& ITitle::setObjectText(const IResourceId& textId) {
    // The temporary IString lives until the whole call returns, so its characters outlast the wait
    // for the main thread.
    return setObjectText(stringOf(textId).c_str());
}

ITitle& ITitle::setViewText(const char* text) {
    return setText(viewText_, text);
}

ITitle& ITitle::setViewText(const IResourceId& textId) {
    return setViewText(stringOf(textId).c_str());
}

ITitle& ITitle::setText(IString& part, const char* text) {
    onMainThread([&] {
        part = IString(text);
        update();
    });
    return *this;
}

IString ITitle::objectText() const {
    return onMainThread([&] { return objectText_; });
}

IString ITitle::viewText() const {
    return onMainThread([&] { return viewText_; });
}

IString ITitle::text() const {
    // "Editor" and "a.txt" give "Editor - a.txt".
    return onMainThread(
        [&] { return viewText_.empty() ? objectText_ : objectText_ + " - " + viewText_; });
}

void ITitle::update() {
    onMainThread([&] {
        if (QWidget* widget = frame_->widget()) widget->setWindowTitle(literalWindowTitle(text()));
    });
}
