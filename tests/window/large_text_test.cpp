// A large text loads from a job and scrolls without the window freezing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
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

// A large text in the file "large" of a directory of its own, and a shown
// frame whose client is the editor, which has the focus.
class LargeText : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFileBytes("large", file);
        frame.setClient(&editor);
        frame.sizeTo(ISize(640, 480));
        editor.setFocus();
        frame.show();
        runEventsFor(50);
    }

    TempDirectory dir;
    std::string file = largeText();
    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    IMultiLineEdit editor{101, &frame, &frame};
};

TEST_F(LargeText, LoadsFromAJobAndScrollsWithoutFreezingTheWindow) {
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

// Keys, pastes and the program's own changes during a job's load wait for
// its end and then go in, in their order, after the loaded text; keys that
// only move the cursor act at once.
TEST_F(LargeText, WhatWouldChangeTheTextDuringAJobsLoadWaitsForItsEnd) {
    QApplication::setActiveWindow(frame.widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.widget()));
    auto* widget = static_cast<QPlainTextEdit*>(editor.widget());

    // One load, with everything entered while it still goes in; false when
    // the load ended first (the scheduler's choice), so the case is tried again.
    auto enterDuringALoad = [&] {
        editor.removeAll();
        std::atomic<bool> done = false;
        std::thread job([&] {
            editor.importFromFile("large");
            done = true;
        });
        bool loading = runEventsUntil(
            [&] { return widget->document()->characterCount() > 1 || done.load(); }, 60000);
        bool entered = loading && !done;
        if (entered) {
            QTest::keyClicks(widget, "ab");
            QTest::keyClick(widget, Qt::Key_Backspace);
            QGuiApplication::clipboard()->setText("P");
            editor.paste();
            QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
            editor.appendText("\n credit");
            QTest::keyClick(widget, Qt::Key_Home, Qt::ControlModifier);
            EXPECT_EQ(widget->textCursor().position(), 0) << "a key that only moves acts at once";
            entered = !done;
        }
        runEventsUntil([&] { return done.load(); }, 120000);
        job.join();
        return entered;
    };
    bool entered = false;
    for (int attempt = 0; attempt < 5 && !entered; ++attempt) entered = enterDuringALoad();
    ASSERT_TRUE(entered) << "the load ended before everything was entered";

    std::string loaded;
    loaded.reserve(file.size());
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r') {
            loaded += '\n';
            if (i + 1 < file.size() && file[i + 1] == '\n') ++i;
        } else {
            loaded += file[i];
        }
    }
    // Compared without printing 20 MB on a failure.
    std::string text = editor.text().bytes();
    auto differs = std::mismatch(loaded.begin(), loaded.end(), text.begin(), text.end());
    EXPECT_TRUE(differs.first == loaded.end())
        << "something landed inside the loaded text at " << differs.first - loaded.begin();
    EXPECT_EQ(text.substr(std::min(loaded.size(), text.size()), 100), "aPP\n credit");
}

}  // namespace
