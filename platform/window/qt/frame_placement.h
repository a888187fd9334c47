#pragma once
// Places a top-level widget by the frame's lower-left corner and the frame's
// size, window decorations included. The decorations' extent is known only
// once the window manager has framed the window, so a wanted geometry is
// applied at once with what is known and again when the extent appears;
// until then position and size answer the wanted values, so that they
// survive a save and a restart without drift.

#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "platform/window/geometry.h"

class QWidget;

// Top edge, in the desktop's top-left coordinates, of a frame whose lower-left
// corner is at lowerLeftY (upwards from the bottom).
long frameTop(long lowerLeftY, long frameHeight, long desktopHeight);
// And back: the lower-left y of a frame whose top edge is at top.
long frameBottomY(long top, long frameHeight, long desktopHeight);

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
