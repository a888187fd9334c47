/*
 * Checks how a title joins its object and view texts, and that the result reaches the Qt window.
 * Each test puts a title on a frame, changes its texts and compares both the joined text and the
 * widget's own title. An empty view text drops the " - " separator, but an empty object text keeps
 * it.
 */
#include "platform/window/ititle.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "platform/window/iframe_window.h"
#include "tests/window/qt_test_support.h"

namespace {

TEST(Title, ShowsTheObjectTextAndANonEmptyViewText) {
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    // Qt leaves windowHandle() null until the widget has a native window, so the frame is shown
    // before the loop reads it.
    frame.show();
    ITitle title(&frame, 100);
    struct Case {
        const char* object;
        const char* view;
        const char* shown;
    };
    const Case cases[] = {
        {"page.html", "", "page.html"},
        {"page.html", " Unable to open file", "page.html -  Unable to open file"},
        {"", " Tagrinse version 1.15 - HTML Code Scourex",
         " -  Tagrinse version 1.15 - HTML Code Scourex"},
        {"a[*]b.html", "", "a[*]b.html"},
        {"caf\xc3\xa9.html", "", "caf\xc3\xa9.html"},
    };
    for (const Case& c : cases) {
        title.setObjectText(c.object);
        title.setViewText(c.view);
        EXPECT_EQ(title.text(), c.shown);
        EXPECT_EQ(frame.widget()->windowHandle()->title(), QString::fromUtf8(c.shown));
    }
}

TEST(Title, TextsByIdComeFromTheStringTable) {
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    ITitle title(&frame, 100, 0, 0);
    EXPECT_EQ(title.text(), " Tagrinse version 1.15-3 - HTML Code Scourex for OS/2");
    EXPECT_EQ(title.viewText(), "");
    title.setObjectText("x.htm");
    title.setViewText(1040);
    EXPECT_EQ(title.text(), "x.htm -  Tagrinse version 1.15 - HTML Code Scourex");
    title.setViewText(2002);
    EXPECT_EQ(title.viewText(), " Unable to open file");
    // Id 0 clears the view text and the separator with it.
    title.setViewText(IResourceId(0));
    EXPECT_EQ(title.text(), "x.htm");
    EXPECT_EQ(frame.widget()->windowTitle(), QString("x.htm"));
}

}  // namespace
