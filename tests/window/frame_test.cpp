/*
 * Checks where frames stand, how large they are, and how ids, visibility and resources behave.
 * Positions count from the desktop's lower left corner up to the frame's lower edge, while Qt
 * counts down to the top edge, so the arithmetic between the two is tested first without a window.
 * Tests with real frames then compare the frame's answers with Qt's frameGeometry. These must let
 * events run after show(), because the decorations become known only later.
 */
#include "platform/window/iframe_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "platform/library/iexception.h"
#include "platform/window/qt/frame_placement.h"
#include "tests/window/qt_test_support.h"

namespace {

// The top is the desktop's height less y less the frame's height: 768 - 100 - 320 = 348. The same
// sum with top in place of y leads back, 768 - 348 - 320 = 100.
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
    // Asked before events have run, the frame must already answer what was set.
    EXPECT_EQ(frame.position(), IPoint(100, 100));
    EXPECT_EQ(frame.size(), ISize(500, 320));
    // Once the decorations are known the frame, not its client, stands there.
    long desktop = QGuiApplication::primaryScreen()->virtualGeometry().height();
    QRect wanted(100, desktop - 100 - 320, 500, 320);
    EXPECT_TRUE(runEventsUntil([&] { return frame.widget()->frameGeometry() == wanted; }))
        << frame.widget()->frameGeometry().width() << "x"
        << frame.widget()->frameGeometry().height();
    // The widget's own geometry leaves out the decorations. If the two were equal there would be
    // none, and the test would prove nothing about them, so it needs a window manager that
    // decorates.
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
    // The height grows by 60 while y stays 60, so in Qt's coordinates the top edge has to move up
    // by 60.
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
    // Both styles load a resource under the frame's own id. The program has them for 100 but not
    // for 7, so the same styles with id 7 make the constructor throw below.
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
    // The desktop has no widget behind it, so callers must expect a null pointer here.
    EXPECT_EQ(IWindow::desktopWindow()->widget(), nullptr);
}

// Two screens side by side, the right one lower and smaller, each with a
// panel: their available areas.
const std::vector<QRect> kTwoScreens = {QRect(0, 0, 1024, 740), QRect(1024, 100, 800, 572)};
constexpr QSize kMinimum(120, 90);
constexpr long kTitle = 20;

TEST(FramePlacementArithmetic, AFrameIsKeptOnTheScreens) {
    struct Case {
        const char* name;
        FrameBox wanted;
        FrameBox kept;
    };
    // The largest 32-bit signed value: x plus width at this size no longer fits an int.
    const long huge = 2147483647;
    // Boxes are x, top, width, height, with the top counted downwards. The screens span 1824 (1024
    // + 800) by 740, the largest size kept. Far right, x becomes 1824 - 500 = 1324 and the top
    // 100, where the right screen begins. Far below, the top becomes 740 - 320 = 420. A title bar
    // at 730 would end at 750, past 740, so the frame moves up to 740 - 200 = 540; one at 500 is
    // left alone though the body runs off.
    const Case cases[] = {
        {"on the left screen", {100, 200, 500, 320}, {100, 200, 500, 320}},
        {"across both screens", {800, 300, 600, 300}, {800, 300, 600, 300}},
        {"as large as they span", {0, 0, 1824, 740}, {0, 0, 1824, 740}},
        {"larger than they span", {0, 0, huge, huge}, {0, 0, 1824, 740}},
        {"a huge size far off", {huge, -huge, huge, huge}, {1024, 100, 1824, 740}},
        {"far right and above", {5000, -3000, 500, 320}, {1324, 100, 500, 320}},
        {"far left and below", {-5000, 3000, 500, 320}, {0, 420, 500, 320}},
        {"its title bar above the right screen", {1200, 50, 300, 200}, {1200, 100, 300, 200}},
        {"the body off, the title bar on", {100, 500, 300, 300}, {100, 500, 300, 300}},
        {"the title bar off the bottom", {100, 730, 300, 200}, {100, 540, 300, 200}},
        {"smaller than the minimum", {100, 100, -50, 0}, {100, 100, 120, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBox kept = fitToScreens(c.wanted, kMinimum, kTitle, kTwoScreens);
        EXPECT_EQ(kept, c.kept) << kept.x << "," << kept.top << " " << kept.width << "x"
                                << kept.height;
    }
    // With no screens known there is nothing to fit to, and the box comes back unchanged.
    EXPECT_EQ(fitToScreens({5000, -3000, 500, 320}, kMinimum, kTitle, {}),
              (FrameBox{5000, -3000, 500, 320}));
}

// Stored geometry from another desktop: the frame stays on this one and no
// smaller than it can be, and answers what it shows.
TEST(Frame, AStoredGeometryIsKeptOnTheScreen) {
    struct Case {
        const char* name;
        IPoint position;
        ISize size;
    };
    const Case cases[] = {
        {"a huge size", IPoint(100, 100), ISize(2147483647, 2147483647)},
        {"far off the screen", IPoint(5000, -3000), ISize(500, 320)},
        {"negative and zero", IPoint(100, 100), ISize(-50, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new frame for each case, so no size or position carries over from the one before.
        ProgramFrame program;
        IFrameWindow& frame = program.frame;
        QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        frame.sizeTo(c.size);
        frame.moveTo(c.position);
        frame.show();
        // The shown geometry is settled only after the window manager has answered, so it is read
        // after this wait.
        runEventsFor(300);
        QRect shown = frame.widget()->frameGeometry();
        EXPECT_TRUE(screen.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        // The lower bound matters for the size of -50 by 0, which must grow to what the frame
        // needs.
        EXPECT_GE(shown.width(), frame.widget()->minimumSizeHint().width());
        EXPECT_GE(shown.height(), frame.widget()->minimumSizeHint().height());
        IPoint position = frame.position();
        ISize size = frame.size();
        // The frame answers the size it was given on the screen, not the stored one that was asked
        // for.
        EXPECT_EQ(size, ISize(shown.width(), shown.height()));
        EXPECT_EQ(position.x(), shown.x());
    }
}

}  // namespace
