#pragma once
// Places a top-level widget by the frame's lower-left corner and the frame's
// size, window decorations included. The decorations' extent is known only
// once the window manager has framed the window, so a wanted geometry is
// applied at once with what is known and again when the extent appears;
// until then position and size answer the wanted values, so that they
// survive a save and a restart without drift. A wanted geometry is kept on
// the screens first (fitToScreens), so a stored one from another desktop
// neither allocates gigabytes nor hides the frame.

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <optional>
#include <vector>

#include "platform/window/geometry.h"

class QWidget;

// Top edge, in the desktop's top-left coordinates, of a frame whose lower-left
// corner is at lowerLeftY (upwards from the bottom).
long frameTop(long lowerLeftY, long frameHeight, long desktopHeight);
// And back: the lower-left y of a frame whose top edge is at top.
long frameBottomY(long top, long frameHeight, long desktopHeight);

// A frame's geometry in the desktop's top-left coordinates, decorations
// included, in a range wider than the window system's.
struct FrameBox {
    long x, top, width, height;
    bool operator==(const FrameBox&) const = default;
};

// box kept within areas (the screens' available areas): no larger than they
// span, no smaller than minimum, and, where its title bar (its top
// titleHeight pels, at least) does not lie on them, moved onto the area
// nearest to it, as far into it as it fits. A box that already fits is
// answered unchanged. No areas: box unchanged.
FrameBox fitToScreens(FrameBox box, QSize minimum, long titleHeight,
                      const std::vector<QRect>& areas);

class FramePlacement {
  public:
    explicit FramePlacement(QWidget* frame);

    void sizeTo(const ISize& size);
    void moveTo(const IPoint& position);
    IPoint position() const;
    ISize size() const;

    // Call after the frame was shown: watches for the decorations' extent.
    void shown();

  private:
    QMargins margins() const;
    // Keeps the wanted geometry on the screens (fitToScreens).
    void keepOnScreens(const QMargins& margins);
    void apply();
    void watch();
    bool standsAsWanted() const;

    QPointer<QWidget> frame_;
    std::optional<ISize> wantedSize_;
    std::optional<IPoint> wantedPosition_;
    QMargins applied_;
    QTimer watcher_;
    int watchesLeft_ = 0;
};

long desktopHeight();
