#include "platform/window/main_thread_call.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>

#include "platform/library/iexception.h"
#include "platform/window/qt/qt_application.h"

namespace {

// One waiting call; it lives on the waiting caller's stack.
struct PendingCall {
    explicit PendingCall(const std::function<void()>& work) : work(&work) {}
    const std::function<void()>* work;
    bool done = false;
    std::exception_ptr error;
    std::condition_variable finished;
};

// The calls of other threads in the order they were made, and the eventfd
// that wakes the main thread's message loop for them. Everything handed over
// passes through the mutex and the eventfd, which a thread sanitizer sees;
// Qt carries nothing from one thread to the other.
std::mutex queueMutex;
std::deque<PendingCall*> waiting;
int wakeUp = -1;

void wake() {
    uint64_t one = 1;
    while (::write(wakeUp, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

PendingCall* nextCall() {
    std::lock_guard lock(queueMutex);
    if (waiting.empty()) return nullptr;
    PendingCall* call = waiting.front();
    waiting.pop_front();
    return call;
}

// On the main thread. A call's work may run a message loop of its own (a
// message box), in which later calls are carried out.
void carryOutWaiting() {
    uint64_t count;
    while (::read(wakeUp, &count, sizeof count) < 0 && errno == EINTR) {
    }
    while (PendingCall* call = nextCall()) {
        std::exception_ptr error;
        try {
            (*call->work)();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(queueMutex);
        // Moved, not copied: the job alone then holds the exception and frees it.
        call->error = std::move(error);
        call->done = true;
        call->finished.notify_one();
    }
}

}  // namespace

void startMainThreadCalls() {
    if (wakeUp >= 0) return;
    wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp < 0) throw IResourceExhausted("no eventfd for calls from jobs", errno);
    auto* notifier = new QSocketNotifier(wakeUp, QSocketNotifier::Read, &qtApplication());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { carryOutWaiting(); });
}

void runOnMainThread(const std::function<void()>& work) {
    if (isMainThread()) {
        work();
        return;
    }
    if (!qtApplicationExists()) {
        throw IInvalidRequest("window call from a job before the window system started");
    }
    PendingCall call(work);
    std::unique_lock lock(queueMutex);
    waiting.push_back(&call);
    wake();
    call.finished.wait(lock, [&] { return call.done; });
    if (call.error) std::rethrow_exception(call.error);
}
