#pragma once
// When a widget's paints end: the watch paints the widget itself, inside its
// event filter, so it knows the end of every paint. Header only, for the
// benchmark and the end-to-end probes that time what the user sees.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>

class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) {
        clock_.start();
        widget_->installEventFilter(this);
    }

    // Milliseconds since the watch was made.
    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }
    // The end of the last paint (-1: none since reset), the longest paint
    // since reset and their count.
    double lastEnd() const { return lastEnd_; }
    double longest() const { return longest_; }
    int paints() const { return paints_; }
    void reset() {
        lastEnd_ = -1;
        longest_ = 0;
        paints_ = 0;
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != widget_ || event->type() != QEvent::Paint) return false;
        double start = now();
        widget_->removeEventFilter(this);
        QCoreApplication::sendEvent(widget_, event);
        widget_->installEventFilter(this);
        lastEnd_ = now();
        longest_ = std::max(longest_, lastEnd_ - start);
        ++paints_;
        return true;
    }

  private:
    QWidget* widget_;
    QElapsedTimer clock_;
    double lastEnd_ = -1;
    double longest_ = 0;
    int paints_ = 0;
};
