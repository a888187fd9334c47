#include "platform/window/iframe_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/library/iexception.h"
#include "platform/window/qt/frame_placement.h"
#include "tests/window/qt_test_support.h"

namespace {

TEST(FramePlacementArithmetic, LowerLeftOriginTurnsIntoTopEdgesAndBack) {
    struct Case {
        long y, height, desktop, top;
    };
    const Case cases[] = {
        {100, 320, 768, 348},
        {0, 768, 768, 0},
        {0, 100, 768, 668},
        {668, 100, 768, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameTop(c.y, c.height, c.desktop), c.top);
        EXPECT_EQ(frameBottomY(c.top, c.height, c.desktop), c.y);
    }
}

TEST(Frame, PositionAndSizeAreTheFramesInLowerLeftCoordinates) {
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    frame.sizeTo(ISize(500, 320));
    frame.moveTo(IPoint(100, 100));
    frame.show();
    EXPECT_EQ(frame.position(), IPoint(100, 100));
    EXPECT_EQ(frame.size(), ISize(500, 320));
    // Once the decorations are known the frame, not its client, stands there.
    long desktop = QGuiApplication::primaryScreen()->virtualGeometry().height();
    QRect wanted(100, desktop - 100 - 320, 500, 320);
    EXPECT_TRUE(runEventsUntil([&] { return frame.widget()->frameGeometry() == wanted; }))
        << frame.widget()->frameGeometry().width() << "x"
        << frame.widget()->frameGeometry().height();
    EXPECT_NE(frame.widget()->geometry(), wanted);
    runEventsFor(300);  // the decorations are known: the frame itself answers
    EXPECT_EQ(frame.position(), IPoint(100, 100));
    EXPECT_EQ(frame.size(), ISize(500, 320));
}

TEST(Frame, AResizeKeepsTheLowerLeftCorner) {
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    frame.moveTo(IPoint(40, 60));
    frame.sizeTo(ISize(300, 200));
    frame.show();
    frame.sizeTo(ISize(350, 260));
    runEventsFor(300);
    EXPECT_EQ(frame.position(), IPoint(40, 60));
    EXPECT_EQ(frame.size(), ISize(350, 260));
}

TEST(Frame, IsCreatedInvisibleWithItsId) {
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.id(), 7u);
    frame.show();
    EXPECT_TRUE(frame.isVisible());
    frame.hide();
    EXPECT_FALSE(frame.isVisible());
}

TEST(Frame, ResourcesComeFromTheProgramById) {
    IFrameWindow frame(
        IFrameWindow::defaultStyle() | IFrameWindow::accelerator | IFrameWindow::minimizedIcon,
        100);
    EXPECT_FALSE(frame.widget()->windowIcon().isNull());
    EXPECT_THROW(frame.setIcon(4242), IAccessError);
    frame.setIcon(100);
    EXPECT_THROW(IFrameWindow(IFrameWindow::defaultStyle() | IFrameWindow::accelerator, 7),
                 IAccessError);
    EXPECT_THROW(IFrameWindow(IFrameWindow::defaultStyle() | IFrameWindow::minimizedIcon, 7),
                 IAccessError);
}

TEST(Frame, TheDesktopIsTheScreen) {
    ISize desktop = IWindow::desktopWindow()->size();
    QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    EXPECT_EQ(desktop, ISize(screen.width(), screen.height()));
    EXPECT_EQ(IWindow::desktopWindow()->widget(), nullptr);
}

}  // namespace
