/*
 * Starts jobs through IThread and checks that they run, that their function is released afterwards
 * and where an exception escaping run() goes. RecordingFn reports from the job's thread into a
 * Signals owned by the test, which waits there with a time limit. The function keeps a reference
 * to that Signals, so a test waits for deleted before it returns.
 */
#include "platform/library/ithread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/library/iexception.h"

namespace {

// Counts living objects and lets a test wait for run and for the release.
struct Signals {
    std::mutex mutex;
    std::condition_variable changed;
    bool ran = false;
    bool deleted = false;
    unsigned long countInRun = 0;
    std::string reported;

    // Tests done with the mutex held and gives its last result after at most five seconds, so a
    // lost job fails a test instead of hanging it.
    template <class Predicate>
    bool waitFor(Predicate done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), done);
    }
    void set(bool Signals::*flag) {
        std::lock_guard lock(mutex);
        this->*flag = true;
        // Notifying under the lock keeps the waiter from returning, and Signals from being
        // destroyed, before this call is done.
        changed.notify_all();
    }
};

class RecordingFn : public IThreadFn {
  public:
    RecordingFn(Signals& signals, bool throws) : signals_(signals), throws_(throws) {}
    void run() override {
        {
            // This inner block frees the mutex before set() locks it again; std::mutex cannot be
            // locked twice by one thread.
            std::lock_guard lock(signals_.mutex);
            signals_.countInRun = useCount();
        }
        signals_.set(&Signals::ran);
        if (throws_) throw IAccessError("failed in the job");
    }

  protected:
    ~RecordingFn() override { signals_.set(&Signals::deleted); }

  private:
    Signals& signals_;
    bool throws_;
};

// The four steps a starter takes: new, IThread from a reference, release,
// destroy the IThread.
void startJob(Signals& signals, bool throws) {
    auto* function = new RecordingFn(signals, throws);
    ASSERT_EQ(function->useCount(), 1u);
    { IThread thread(IReference<IThreadFn>(function), IThread::defaultAutoInitPM()); }
    function->removeRef();
}

TEST(IThread, RunsAtOnceAndReleasesTheFunctionWhenRunReturns) {
    Signals signals;
    startJob(signals, false);
    EXPECT_TRUE(signals.waitFor([&] { return signals.ran; }));
    EXPECT_TRUE(signals.waitFor([&] { return signals.deleted; }));
    // No exact count is possible, since the starter may or may not have released its own reference
    // by then.
    EXPECT_GE(signals.countInRun, 1u) << "the thread holds a reference of its own";
}

TEST(IThread, AnEscapingExceptionGoesToTheHandlerAndNotToTerminate) {
    Signals signals;
    IThread::setExceptionHandler([&](const IException& error) {
        std::lock_guard lock(signals.mutex);
        signals.reported = std::string(error.name()) + ": " + error.text(0);
        signals.changed.notify_all();
    });
    startJob(signals, true);
    EXPECT_TRUE(signals.waitFor([&] { return !signals.reported.empty(); }));
    EXPECT_EQ(signals.reported, "IAccessError: failed in the job");
    EXPECT_TRUE(signals.waitFor([&] { return signals.deleted; }));
    // The handler refers to the local signals, so it is removed before they go out of scope.
    IThread::setExceptionHandler(nullptr);
}

TEST(IReference, CountsEveryHolder) {
    Signals signals;
    auto* function = new RecordingFn(signals, false);
    {
        IReference<IThreadFn> first(function);
        IReference<IThreadFn> second = first;
        EXPECT_EQ(function->useCount(), 3u);
        second = IReference<IThreadFn>();
        EXPECT_EQ(function->useCount(), 2u);
    }
    EXPECT_EQ(function->useCount(), 1u);
    EXPECT_FALSE(signals.deleted);
    function->removeRef();
    EXPECT_TRUE(signals.deleted);
}

}  // namespace
