#pragma once
// The Qt widget behind IFrameWindow.

#include <QMainWindow>
#include <functional>

class IFrameWindow;

class FrameWidget : public QMainWindow {
  public:
    explicit FrameWidget(IFrameWindow* frame) : frame_(frame) {}
    IFrameWindow* frame() const { return frame_; }

  protected:
    // Closing the frame ends the message loop.
    void closeEvent(QCloseEvent* event) override;
    // The information area shows menu help lines itself, not Qt's status tips.
    bool event(QEvent* event) override;

  private:
    IFrameWindow* frame_;
};
