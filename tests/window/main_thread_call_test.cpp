/*
 * Checks that work handed over by another thread runs on the main thread, and that its result, its
 * order and its exceptions come back to the caller. runAsJob starts the job and dispatches events
 * meanwhile, which the job's calls depend on to be run.
 */
#include "platform/window/main_thread_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/library/iexception.h"
#include "platform/window/iframe_window.h"
#include "platform/window/ititle.h"
#include "platform/window/qt/qt_application.h"
#include "tests/window/qt_test_support.h"

namespace {

// Runs job on a thread of its own while the main thread dispatches events.
void runAsJob(const std::function<void()>& job) {
    // The application must exist before the job can hand anything to its event loop.
    qtApplication();
    std::atomic<bool> done = false;
    std::thread thread([&] {
        job();
        done = true;
    });
    runEventsUntil([&] { return done.load(); });
    // Joining only after the loop matters: a job waiting for the main thread would never end if
    // that thread were blocked here. The join also makes the job's plain variables readable
    // afterwards.
    thread.join();
}

TEST(MainThreadCall, WorkOfAJobRunsOnTheMainThreadWhileTheJobWaits) {
    bool ranOnMainThread = false;
    int answer = 0;
    runAsJob([&] {
        answer = onMainThread([&] {
            ranOnMainThread = isMainThread();
            return 42;
        });
    });
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_EQ(answer, 42);
}

TEST(MainThreadCall, CallsOfOneJobRunInOrder) {
    std::string order;
    runAsJob([&] {
        // step is captured by reference, which holds only because each call waits for its end
        // before the loop goes on.
        for (char step : std::string("abcdef")) onMainThread([&] { order += step; });
    });
    EXPECT_EQ(order, "abcdef");
}

TEST(MainThreadCall, AnExceptionOnTheMainThreadIsRaisedAgainInTheJob) {
    std::string caught;
    runAsJob([&] {
        try {
            // The exception must arrive with its own type, text and id; the handler catches
            // nothing more general.
            onMainThread([] { throw IInvalidRequest("refused", 7); });
        } catch (const IInvalidRequest& error) {
            caught = std::string(error.name()) + " " + error.text(0) + " " +
                     std::to_string(error.errorId());
        }
    });
    EXPECT_EQ(caught, "IInvalidRequest refused 7");
}

TEST(MainThreadCall, TheMainThreadRunsItsOwnCallsAtOnce) {
    bool ran = false;
    // No events are dispatched here, so a call that was queued would not have run by the check.
    onMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(MainThreadCall, WindowOperationsOfAJobReachTheWindow) {
    IFrameWindow frame(IFrameWindow::defaultStyle(), 7);
    ITitle title(&frame, 100);
    runAsJob([&] {
        title.setObjectText("from a job");
        title.setViewText(2002);
    });
    EXPECT_EQ(frame.widget()->windowTitle(), QString("from a job -  Unable to open file"));
}

}  // namespace
