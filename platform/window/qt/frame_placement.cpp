#include "platform/window/qt/frame_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int kWatchIntervalMs = 50;
constexpr int kWatchCount = 60;  // three seconds for the window manager to frame the window

}  // namespace

long frameTop(long lowerLeftY, long frameHeight, long desktopHeight) {
    return desktopHeight - lowerLeftY - frameHeight;
}

long frameBottomY(long top, long frameHeight, long desktopHeight) {
    return desktopHeight - top - frameHeight;
}

long desktopHeight() {
    return QGuiApplication::primaryScreen()->virtualGeometry().height();
}

FramePlacement::FramePlacement(QWidget* frame) : frame_(frame) {
    watcher_.setInterval(kWatchIntervalMs);
    QObject::connect(&watcher_, &QTimer::timeout, [this] { watch(); });
}

QMargins FramePlacement::margins() const {
    QWindow* window = frame_ ? frame_->windowHandle() : nullptr;
    return window ? window->frameMargins() : QMargins();
}

void FramePlacement::apply() {
    if (!frame_) return;
    QMargins margins = this->margins();
    long frameHeight = frame_->height() + margins.top() + margins.bottom();
    if (wantedSize_) {
        frameHeight = wantedSize_->height();
        frame_->resize(std::max(1L, wantedSize_->width() - margins.left() - margins.right()),
                       std::max(1L, frameHeight - margins.top() - margins.bottom()));
    }
    if (wantedPosition_) {
        frame_->move(wantedPosition_->x(),
                     frameTop(wantedPosition_->y(), frameHeight, desktopHeight()));
    }
    applied_ = margins;
}

void FramePlacement::sizeTo(const ISize& size) {
    wantedSize_ = size;
    apply();
}

void FramePlacement::moveTo(const IPoint& position) {
    wantedPosition_ = position;
    apply();
}

IPoint FramePlacement::position() const {
    if (wantedPosition_) return *wantedPosition_;
    if (!frame_) return IPoint();
    QRect frame = frame_->frameGeometry();
    return IPoint(frame.x(), frameBottomY(frame.y(), frame.height(), desktopHeight()));
}

ISize FramePlacement::size() const {
    if (wantedSize_) return *wantedSize_;
    if (!frame_) return ISize();
    QRect frame = frame_->frameGeometry();
    return ISize(frame.width(), frame.height());
}

void FramePlacement::shown() {
    if (!wantedSize_ && !wantedPosition_) return;
    watchesLeft_ = kWatchCount;
    watcher_.start();
}

// Applies the wanted geometry again when the decorations' extent changed;
// once the frame stands as wanted (or the wait is over) the frame's own
// geometry answers.
void FramePlacement::watch() {
    bool lastWatch = --watchesLeft_ <= 0;
    QMargins margins = this->margins();
    if (margins != applied_) {
        apply();
        if (!lastWatch) return;
    }
    if (!lastWatch && (margins.isNull() || !standsAsWanted())) return;
    watcher_.stop();
    wantedSize_.reset();
    wantedPosition_.reset();
}

bool FramePlacement::standsAsWanted() const {
    if (!frame_) return true;
    QRect frame = frame_->frameGeometry();
    IPoint position(frame.x(), frameBottomY(frame.y(), frame.height(), desktopHeight()));
    return (!wantedSize_ || *wantedSize_ == ISize(frame.width(), frame.height())) &&
           (!wantedPosition_ || *wantedPosition_ == position);
}
