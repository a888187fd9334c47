/*
 * Runs each function on a detached thread and turns whatever escapes it into an IException for one
 * process-wide handler. The constructor starts runGuarded, which calls run and passes failures to
 * report. handlerMutex guards the handler, which may be replaced while threads run.
 */
#include "platform/library/ithread.h"

#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/library/iexception.h"

namespace {

std::mutex handlerMutex;
IThread::ExceptionHandler& exceptionHandler() {
    // Never deleted, so detached threads still running at process exit do not find it destroyed.
    static IThread::ExceptionHandler* handler = new IThread::ExceptionHandler;
    return *handler;
}

void report(const IException& error) {
    IThread::ExceptionHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        // Copied under the lock but called after its release, so a handler may itself call
        // setExceptionHandler without deadlock.
        handler = exceptionHandler();
    }
    if (handler) handler(error);
}

// The body of every thread: run, and keep whatever escapes it inside.
void runGuarded(IReference<IThreadFn> function) {
    try {
        try {
            function->run();
        } catch (const IException& error) {
            report(error);
        } catch (const std::bad_alloc&) {
            // Must stand before std::exception, its base class, which would otherwise catch it.
            report(IOutOfMemory("a thread ran out of memory"));
        } catch (const std::exception& error) {
            report(IException(error.what()));
        } catch (...) {
            report(IException("unknown exception in a thread"));
        }
    } catch (...) {
        // A handler that throws must not end the process either.
    }
}

}  // namespace

IThread::IThread(const IReference<IThreadFn>& function, bool /*autoInitPM*/) {
    try {
        // The thread gets its own copy of the reference, so the caller may drop its one as soon as
        // this returns.
        std::thread(runGuarded, function).detach();
    } catch (const std::system_error& error) {
        throw IResourceExhausted(std::string("IThread: ") + error.what(),
                                 static_cast<unsigned long>(error.code().value()));
    }
}

void IThread::setExceptionHandler(ExceptionHandler handler) {
    std::lock_guard lock(handlerMutex);
    exceptionHandler() = std::move(handler);
}
