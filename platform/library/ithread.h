#pragma once
// Threads that run an IThreadFn.

#include <functional>

#include "platform/library/ithread_fn.h"

class IException;

class IThread {
  public:
    // Starts a new thread at once that calls function->run(). The thread
    // holds a reference of its own to the function and releases it when run
    // returns. autoInitPM asks for a thread that may use window services;
    // every thread here may, since window calls are carried over to the main
    // thread. Throws IResourceExhausted when no thread can be made.
    IThread(const IReference<IThreadFn>& function, bool autoInitPM);

    // Destroys this object only; the thread goes on.
    ~IThread() = default;

    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    static bool defaultAutoInitPM() { return true; }

    // What happens to an IException that escapes a thread's run. Without a
    // handler the thread ends quietly; no thread ever ends the process.
    // Another exception escaping run is turned into an IException first,
    // std::bad_alloc into IOutOfMemory.
    using ExceptionHandler = std::function<void(const IException&)>;
    static void setExceptionHandler(ExceptionHandler handler);
};
