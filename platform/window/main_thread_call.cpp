#include "platform/window/main_thread_call.h"

#include <QApplication>
#include <QMetaObject>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "platform/library/iexception.h"
#include "platform/window/qt_application.h"

namespace {

// One waiting call. The hand-over uses std primitives only, so a thread
// sanitizer sees it; Qt's own queue only carries the pointer.
struct PendingCall {
    std::mutex mutex;
    std::condition_variable finished;
    const std::function<void()>* work = nullptr;
    bool done = false;
    std::exception_ptr error;
};

void carryOut(const std::shared_ptr<PendingCall>& call) {
    const std::function<void()>* work;
    {
        std::lock_guard lock(call->mutex);
        work = call->work;
    }
    std::exception_ptr error;
    try {
        (*work)();
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard lock(call->mutex);
    call->error = error;
    call->done = true;
    call->finished.notify_one();
}

}  // namespace

void runOnMainThread(const std::function<void()>& work) {
    if (isMainThread()) {
        work();
        return;
    }
    if (!qtApplicationExists()) {
        throw IInvalidRequest("window call from a job before the window system started");
    }
    auto call = std::make_shared<PendingCall>();
    {
        std::lock_guard lock(call->mutex);
        call->work = &work;
    }
    QMetaObject::invokeMethod(
        &qtApplication(), [call] { carryOut(call); }, Qt::QueuedConnection);
    std::unique_lock lock(call->mutex);
    call->finished.wait(lock, [&] { return call->done; });
    if (call->error) std::rethrow_exception(call->error);
}
