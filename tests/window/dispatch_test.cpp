// Library exceptions that escape the handling of a window event.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTimer>

#include "platform/library/iexception.h"
#include "platform/window/icurrent_application.h"
#include "platform/window/iframe_window.h"
#include "platform/window/imenu_bar.h"
#include "platform/window/qt/qt_application.h"
#include "platform/window/window_exception_handler.h"
#include "resources/command_ids.h"
#include "tests/window/qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// Open File fails with an exception and every other command is counted. The count thus tells
// whether commands queued after the failure were still handled.
class ThrowingCommands : public CommandHandler {
  public:
    int carriedOut = 0;

  protected:
    bool command(ICommandEvent& event) override {
        if (event.commandId() == kCommandOpenFile) throw IAccessError("cannot open", 5);
        ++carriedOut;
        return true;
    }
};

// Keeps what it was given and answers as told: true means the exception is dealt with, false lets
// it go on to the caller of run().
class RecordingHandler : public WindowExceptionHandler {
  public:
    explicit RecordingHandler(bool answer) : answer(answer) {}
    bool handleException(IException& exception, IEvent& event) override {
        // Name and first text are joined into one string, such as "IAccessError:cannot open", so a
        // single comparison checks both.
        seen.push_back(std::string(exception.name()) + ":" + exception.text(0));
        window = event.window();
        return answer;
    }
    bool answer;
    std::vector<std::string> seen;
    IWindow* window = nullptr;
};

// Ends the message loop after ms milliseconds unless it ended before; the
// timer goes with the test, so it cannot end a later test's loop.
class LoopDeadline {
  public:
    LoopDeadline(int ms, int code) {
        timer_.setSingleShot(true);
        // Exit only ends a loop that is already running, so the timer has to fire within run().
        timer_.callOnTimeout([code] { QCoreApplication::exit(code); });
        timer_.start(ms);
    }

  private:
    QTimer timer_;
};

class DispatchTest : public ::testing::Test {
  protected:
    void SetUp() override { commands.handleEventsFor(&frame); }
    // One exception handler serves all windows, so a handler left installed would carry over into
    // the next test.
    void TearDown() override { IWindow::setExceptionHandler(nullptr); }
    // Chooses the menu item whose command is id.
    void choose(unsigned long id) {
        for (QAction* entry : static_cast<QMainWindow*>(frame.widget())->menuBar()->actions()) {
            if (!entry->menu()) continue;
            for (QAction* item : entry->menu()->actions()) {
                // Triggering only queues the command, which is why tests can choose several items
                // and then start the loop. The return leaves both loops, so the failure below is
                // reached only when no item has the id.
                if (item->data().toULongLong() == id) return item->trigger();
            }
        }
        FAIL() << "no item " << id;
    }

    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    IMenuBar menuBar{100, &frame};
    ThrowingCommands commands;
};

// Both commands are queued before the loop starts. The first throws, the handler answers true, and
// the second is still carried out, so the count is 1. Nothing else ends this loop, hence the short
// deadline.
TEST_F(DispatchTest, TheInstalledHandlerTakesTheExceptionAndTheLoopGoesOn) {
    RecordingHandler handler(true);
    EXPECT_EQ(IWindow::setExceptionHandler(&handler), nullptr);
    EXPECT_EQ(IWindow::exceptionHandler(), &handler);
    choose(kCommandOpenFile);
    choose(kCommandReloadSource);
    LoopDeadline deadline(100, 0);
    IApplication::current().run();
    EXPECT_EQ(handler.seen, std::vector<std::string>{"IAccessError:cannot open"});
    EXPECT_EQ(handler.window, &frame);
    EXPECT_EQ(commands.carriedOut, 1);
}

TEST_F(DispatchTest, UnhandledTheExceptionEndsTheLoopAndRunRaisesIt) {
    RecordingHandler handler(false);
    IWindow::setExceptionHandler(&handler);
    choose(kCommandOpenFile);
    choose(kCommandReloadSource);
    // Only a backstop: the exception has to end the loop long before it. Open File was queued
    // first, so the reload behind it is not carried out and the count stays 0.
    LoopDeadline deadline(5000, 0);
    EXPECT_THROW(IApplication::current().run(), IAccessError);
    EXPECT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(commands.carriedOut, 0);
    runEventsFor(0);  // the command after the failing one was still queued
}

TEST_F(DispatchTest, WithoutAHandlerRunRaisesTheException) {
    // With no handler installed the outcome is the same as with one that answers false.
    choose(kCommandOpenFile);
    LoopDeadline deadline(5000, 0);
    EXPECT_THROW(IApplication::current().run(), IAccessError);
}

// The former handler is returned, or null when there was none, so a caller can put it back later.
TEST_F(DispatchTest, SettingAHandlerAnswersTheOneBefore) {
    RecordingHandler first(true), second(true);
    IWindow::setExceptionHandler(&first);
    EXPECT_EQ(IWindow::setExceptionHandler(&second), &first);
    EXPECT_EQ(IWindow::setExceptionHandler(nullptr), &second);
}

// A handler's destructor takes it out only if it is the one installed. Thus shortLived leaves no
// dangling pointer behind, while the end of other does not disturb kept.
TEST_F(DispatchTest, AHandlerDestroyedWhileInstalledIsRemoved) {
    RecordingHandler kept(true);
    {
        RecordingHandler shortLived(true);
        IWindow::setExceptionHandler(&shortLived);
    }
    EXPECT_EQ(IWindow::exceptionHandler(), nullptr);
    IWindow::setExceptionHandler(&kept);
    { RecordingHandler other(true); }
    EXPECT_EQ(IWindow::exceptionHandler(), &kept);
}

TEST_F(DispatchTest, ClosingTheFrameEndsTheMessageLoop) {
    frame.show();
    // A local timer goes with the test, so its callback cannot run after the frame it refers to is
    // gone.
    QTimer close;
    close.setSingleShot(true);
    close.callOnTimeout([&] { frame.widget()->close(); });
    close.start(50);
    LoopDeadline deadline(5000, 1);
    IApplication::current().run();
    EXPECT_FALSE(frame.isVisible());
}

TEST(CurrentApplication, ExitEndsTheProcessAtOnceWithCodeZero) {
    // This style starts the test program afresh for the child process instead of going on from a
    // fork of the running Qt application.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The function registered with atexit would write to stderr. Its text has to be missing, which
    // shows that exit() ends the process without running such functions, yet with code 0.
    EXPECT_EXIT(
        {
            qtApplication();
            std::atexit([] { std::fputs("destructors ran", stderr); });
            IApplication::current().exit();
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("destructors ran")));
}

TEST(CurrentApplication, KeepsTheCommandLine) {
    char program[] = "tagrinse";
    char* argv[] = {program, nullptr};
    IApplication::current().setArgs(1, argv);
    EXPECT_EQ(IApplication::current().argc(), 1);
    // The array's own address comes back, not a copy, so the array has to live as long as argv()
    // is used.
    EXPECT_EQ(IApplication::current().argv(), argv);
}

}  // namespace
