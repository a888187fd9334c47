#include "platform/window/ifont.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QWidget>
#include <optional>

#include "platform/window/iwindow.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/qt_application.h"

struct IFont::Data {
    bool resolved = false;  // false: the desktop's default font, not asked yet
    IString name;
    unsigned long pointSize = 0;
    // The whole font as a window or the dialog gave it; none for a font made
    // from a face name and a size.
    std::optional<QFont> shown;
};

namespace {

// A face name holds at most this many characters; a longer one is cut.
constexpr unsigned long kLongestFaceName = 31;

IString faceNameOf(const char* faceName) {
    IString name(faceName ? faceName : "");
    return name.length() > kLongestFaceName ? name.subString(1, kLongestFaceName) : name;
}

// A font set in pixels has no point size of its own; the size it shows at
// on the screen answers then.
unsigned long wholePoints(const QFont& font) {
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    return points > 0 ? static_cast<unsigned long>(points) : 0;
}

}  // namespace

void IFont::adopt(const QFont& font) const {
    data_->resolved = true;
    data_->name = faceNameOf(QFile::encodeName(font.family()).constData());
    data_->pointSize = wholePoints(font);
    data_->shown = font;
}

IFont::IFont(const IWindow* window) : data_(std::make_shared<Data>()) {
    if (!window) return;
    QFont font = onMainThread([&] {
        QWidget* widget = window->widget();
        return widget ? widget->font() : QApplication::font();
    });
    adopt(font);
}

IFont::IFont(const char* faceName, unsigned long pointSize) : data_(std::make_shared<Data>()) {
    data_->resolved = true;
    data_->name = faceNameOf(faceName);
    data_->pointSize = pointSize;
}

void IFont::resolve() const {
    if (data_->resolved) return;
    QFont font = onMainThread([] {
        qtApplication();
        return QApplication::font();
    });
    adopt(font);
}

// An empty face or a size of 0 keeps the desktop's face or size: a window
// always shows some font.
QFont IFont::qtFont() const {
    resolve();
    if (data_->shown) return *data_->shown;
    QFont font = QApplication::font();
    if (!data_->name.empty()) font.setFamily(QFile::decodeName(data_->name.c_str()));
    if (data_->pointSize > 0) font.setPointSize(static_cast<int>(data_->pointSize));
    return font;
}

IString IFont::name() const {
    resolve();
    return data_->name;
}

unsigned long IFont::pointSize() const {
    resolve();
    return data_->pointSize;
}

IFont& IFont::setName(const char* faceName) {
    resolve();
    data_->name = faceNameOf(faceName);
    data_->shown.reset();
    return *this;
}

IFont& IFont::setPointSize(unsigned long pointSize) {
    resolve();
    data_->pointSize = pointSize;
    data_->shown.reset();
    return *this;
}
