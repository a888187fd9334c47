// A large text loads from a job and scrolls without the window freezing.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <atomic>
#include <string>
#include <thread>

#include "platform/window/iframe_window.h"
#include "platform/window/imulti_line_edit.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

constexpr size_t kTextBytes = 20 * 1024 * 1024;
constexpr qint64 kLongestFreezeMs = 1000;

std::string largeText() {
    std::string text;
    text.reserve(kTextBytes + 100);
    for (unsigned line = 0; text.size() < kTextBytes; ++line) {
        text += "A line of converted text, long enough to wrap in a narrow window " +
                std::to_string(line) + "\r\n";
    }
    return text;
}

// The longest time the main thread went without dispatching events while
// work ran on another thread.
template <class Work>
qint64 longestFreezeWhile(Work work) {
    std::atomic<bool> done = false;
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    ticker.start();
    std::thread job([&] {
        work();
        done = true;
    });
    runEventsUntil([&] { return done.load(); }, 120000);
    job.join();
    longest = std::max(longest, sinceTick.elapsed());
    return longest;
}

TEST(LargeText, LoadsFromAJobAndScrollsWithoutFreezingTheWindow) {
    TempDirectory dir;
    std::string file = largeText();
    writeFileBytes("large", file);
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    IMultiLineEdit editor(101, &frame, &frame);
    frame.setClient(&editor);
    frame.sizeTo(ISize(640, 480));
    frame.show();
    runEventsFor(50);

    EXPECT_LT(longestFreezeWhile([&] { editor.importFromFile("large"); }), kLongestFreezeMs);

    auto* widget = static_cast<QPlainTextEdit*>(editor.widget());
    QElapsedTimer scroll;
    scroll.start();
    widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->maximum() / 2);
    runEventsFor(0);
    widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->maximum());
    runEventsFor(0);
    EXPECT_LT(scroll.elapsed(), kLongestFreezeMs);

    unsigned long written = 0;
    EXPECT_LT(longestFreezeWhile([&] { written = editor.exportToFile("copy"); }), kLongestFreezeMs);
    // The dropped last LF leaves a lone CR, which is a line end again.
    EXPECT_EQ(written, file.size());
    EXPECT_EQ(fileBytes("copy"), file + "\x1a");
}

}  // namespace
