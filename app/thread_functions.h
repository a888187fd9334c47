#pragma once
// The thread functions of the three jobs. Each holds the main window (not
// owned) and runs one of its workers on the job's own thread. They are made
// with new by the job's starter and freed by the release that ends their
// use, normally the thread's own when run returns.

#include "platform/library/ithread_fn.h"

class MainWindow;

// The part the three share: the window, and the count of jobs whose thread
// function still exists. A job counts from the moment its object is made on
// the main thread until the object is freed, after the last thing the job
// does with the window (its worker, and the report of an exception that
// escaped it).
class WindowThreadFn : public IThreadFn {
  public:
    static unsigned long jobsAlive();

  protected:
    explicit WindowThreadFn(MainWindow* window);
    ~WindowThreadFn() override;

    MainWindow* window;
};

// Runs window->convertSource().
class ConvertThreadFn : public WindowThreadFn {
  public:
    explicit ConvertThreadFn(MainWindow* window) : WindowThreadFn(window) {}
    void run() override;
};

// Runs window->loadRawSource().
class RawLoadThreadFn : public WindowThreadFn {
  public:
    explicit RawLoadThreadFn(MainWindow* window) : WindowThreadFn(window) {}
    void run() override;
};

// Runs window->saveText().
class SaveThreadFn : public WindowThreadFn {
  public:
    explicit SaveThreadFn(MainWindow* window) : WindowThreadFn(window) {}
    void run() override;
};
