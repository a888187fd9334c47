/*
 * Places a window by its outer rectangle, decorations included, although Qt resizes a widget by
 * its inside. sizeTo and moveTo record what is wanted and apply it at once with the margins known
 * so far; shown then starts a timer that applies it again if the window manager's margins turn out
 * different. Until watch drops the wanted values, position and size answer with them, and
 * afterwards with the real geometry. Callers give the lower left corner measured from the
 * desktop's lower edge, while fitting to the screens works with tops measured downwards.
 */
#include "platform/window/qt/frame_placement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int kWatchIntervalMs = 50;
constexpr int kWatchCount = 60;  // three seconds for the window manager to frame the window

}  // namespace

// On a desktop 1080 high, a frame 300 high whose lower edge is at 100 has its top at 680;
// frameBottomY turns 680 back into 100.
long frameTop(long lowerLeftY, long frameHeight, long desktopHeight) {
    return desktopHeight - lowerLeftY - frameHeight;
}

long frameBottomY(long top, long frameHeight, long desktopHeight) {
    return desktopHeight - top - frameHeight;
}

namespace {

long overlap(const FrameBox& box, const QRect& area) {
    // QRect's right() and bottom() are the last pixel inside, so 1 is added to get the edge beyond
    // it.
    long width = std::min(box.x + box.width, area.right() + 1L) -
                 std::max(box.x, static_cast<long>(area.left()));
    long height = std::min(box.top + box.height, area.bottom() + 1L) -
                  std::max(box.top, static_cast<long>(area.top()));
    // Both extents are tested because two negative ones would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

// Measured between centres; the square is enough to compare distances.
long distanceSquared(const FrameBox& box, const QRect& area) {
    long dx = box.x + box.width / 2 - area.center().x();
    long dy = box.top + box.height / 2 - area.center().y();
    return dx * dx + dy * dy;
}

// The area that holds most of box, or the nearest when none holds any.
const QRect& nearestArea(const FrameBox& box, const std::vector<QRect>& areas) {
    // areas must not be empty. On a tie the earlier area stays.
    const QRect* best = &areas.front();
    for (const QRect& area : areas) {
        long have = overlap(box, area), had = overlap(box, *best);
        if (have > had ||
            (have == had && had == 0 && distanceSquared(box, area) < distanceSquared(box, *best))) {
            best = &area;
        }
    }
    return *best;
}

bool titleBarOnScreens(const FrameBox& box, long titleHeight, const std::vector<QRect>& areas) {
    // The title strip may lie across several screens: whatever no area covers is left over. With
    // two screens 1920 wide side by side, a strip from 1800 to 2100 is covered by both together.
    QRegion uncovered(QRect(static_cast<int>(box.x), static_cast<int>(box.top),
                            static_cast<int>(box.width), static_cast<int>(titleHeight)));
    for (const QRect& area : areas) uncovered -= area;
    return uncovered.isEmpty();
}

}  // namespace

FrameBox fitToScreens(FrameBox box, QSize minimum, long titleHeight,
                      const std::vector<QRect>& areas) {
    if (areas.empty()) return box;
    QRect bounds;
    for (const QRect& area : areas) bounds |= area;
    // The minimum is applied last, so it wins even when it is larger than all the screens
    // together.
    box.width = std::max(std::min(box.width, static_cast<long>(bounds.width())),
                         static_cast<long>(minimum.width()));
    box.height = std::max(std::min(box.height, static_cast<long>(bounds.height())),
                          static_cast<long>(minimum.height()));
    titleHeight = std::clamp(titleHeight, 1L, box.height);
    // Far off every screen is as far as just beside them.
    box.x = std::clamp(box.x, bounds.left() - box.width, static_cast<long>(bounds.right()) + 1);
    box.top =
        std::clamp(box.top, bounds.top() - box.height, static_cast<long>(bounds.bottom()) + 1);
    // A box whose title strip is covered keeps its place, even if its lower part hangs off the
    // screens.
    if (titleBarOnScreens(box, titleHeight, areas)) return box;
    const QRect& area = nearestArea(box, areas);
    // A box wider than the area would give clamp an upper limit below the lower one. With an area
    // from 0 to 1919 and a width of 2200 the limit is -280; max lifts it to 0 and the left edge is
    // kept in view.
    box.x = std::clamp(box.x, static_cast<long>(area.left()),
                       std::max(static_cast<long>(area.left()), area.right() + 1 - box.width));
    box.top = std::clamp(box.top, static_cast<long>(area.top()),
                         std::max(static_cast<long>(area.top()), area.bottom() + 1 - box.height));
    return box;
}

long desktopHeight() {
    return QGuiApplication::primaryScreen()->virtualGeometry().height();
}

FramePlacement::FramePlacement(QWidget* frame) : frame_(frame) {
    watcher_.setInterval(kWatchIntervalMs);
    QObject::connect(&watcher_, &QTimer::timeout, [this] { watch(); });
}

QMargins FramePlacement::margins() const {
    // Before the native window exists the margins count as zero; watch corrects for that later.
    QWindow* window = frame_ ? frame_->windowHandle() : nullptr;
    return window ? window->frameMargins() : QMargins();
}

void FramePlacement::keepOnScreens(const QMargins& margins) {
    if (!wantedSize_ && !wantedPosition_) return;
    QRect current = frame_->frameGeometry();
    ISize size = wantedSize_.value_or(ISize(current.width(), current.height()));
    // With only a size wanted, the lower edge stays put: a frame at 100 and 400 high, made 300
    // high, gets its top at 200.
    long top = wantedPosition_ ? frameTop(wantedPosition_->y(), size.height(), desktopHeight())
                               : current.y() + current.height() - size.height();
    long x = wantedPosition_ ? wantedPosition_->x() : current.x();
    FrameBox wanted{x, top, size.width(), size.height()};
    // The box is an outer rectangle, so the margins are added to the widget's inner minimum.
    QSize minimum = frame_->minimumSizeHint().expandedTo(frame_->minimumSize()).grownBy(margins);
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->availableGeometry());
    }
    // At least the part of the frame that it cannot do without stays on
    // the screens: its title bar, menu bar and a line of its client.
    FrameBox fitted = fitToScreens(wanted, minimum, minimum.height(), areas);
    if (fitted == wanted) return;
    // Fitting can change place and extent together, so both become wanted even if only one was
    // asked for.
    wantedSize_ = ISize(fitted.width, fitted.height);
    wantedPosition_ = IPoint(fitted.x, frameBottomY(fitted.top, fitted.height, desktopHeight()));
}

void FramePlacement::apply() {
    if (!frame_) return;
    QMargins margins = this->margins();
    keepOnScreens(margins);
    // The outer height is needed to turn a wanted lower edge into a top; without a wanted size it
    // comes from the widget as it is.
    long frameHeight = frame_->height() + margins.top() + margins.bottom();
    if (wantedSize_) {
        frameHeight = wantedSize_->height();
        // With margins of 4 at the sides and below and 30 above, a wanted 800 by 600 gives an
        // inside of 792 by 566. An inside never goes below 1 pixel.
        frame_->resize(std::max(1L, wantedSize_->width() - margins.left() - margins.right()),
                       std::max(1L, frameHeight - margins.top() - margins.bottom()));
    }
    if (wantedPosition_) {
        frame_->move(wantedPosition_->x(),
                     frameTop(wantedPosition_->y(), frameHeight, desktopHeight()));
    }
    // watch compares against these margins to see whether the geometry was worked out with
    // outdated ones.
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
    // The window manager may not have carried out the move yet, so the wanted value answers first.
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
    // Showing again starts the full count anew.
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
        // The new geometry needs a further tick to take effect before it is checked; on the last
        // tick the wanted values are dropped regardless.
        if (!lastWatch) return;
    }
    // Zero margins may mean that the decorations are still to come, so a match does not count
    // then, and a frame that never gets any waits out the whole count.
    if (!lastWatch && (margins.isNull() || !standsAsWanted())) return;
    watcher_.stop();
    wantedSize_.reset();
    wantedPosition_.reset();
}

bool FramePlacement::standsAsWanted() const {
    // Nothing is left to wait for once the frame is gone. Below, a value that is not wanted
    // matches anything.
    if (!frame_) return true;
    QRect frame = frame_->frameGeometry();
    IPoint position(frame.x(), frameBottomY(frame.y(), frame.height(), desktopHeight()));
    return (!wantedSize_ || *wantedSize_ == ISize(frame.width(), frame.height())) &&
           (!wantedPosition_ || *wantedPosition_ == position);
}
