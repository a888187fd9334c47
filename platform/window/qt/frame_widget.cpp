/*
 * Ends the message loop when a close stays accepted, and stops status tips before QMainWindow can
 * show them.
 */
#include "platform/window/qt/frame_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>

void FrameWidget::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) QCoreApplication::exit(0);
}

bool FrameWidget::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) return true;
    return QMainWindow::event(event);
}
