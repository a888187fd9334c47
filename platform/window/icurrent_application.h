#pragma once
// The application: the process's message loop and its end.

class ICurrentApplication {
  public:
    ICurrentApplication(const ICurrentApplication&) = delete;
    ICurrentApplication& operator=(const ICurrentApplication&) = delete;

    // Keeps the command line; the layer reads nothing from it (Qt is started
    // with an argument list of its own).
    ICurrentApplication& setArgs(int argc, char** argv);
    int argc() const { return argc_; }
    char** argv() const { return argv_; }

    // Runs the main thread's message loop until the main frame is closed.
    // An exception that escaped an event's handling ends the loop and is
    // raised again here. Main thread only.
    ICurrentApplication& run();

    // Ends the process at once with exit code 0: no destructors run and
    // nothing is saved. Text this process holds on the clipboard stays
    // available. Carried out on the main thread.
    [[noreturn]] void exit();

  private:
    friend class IApplication;
    ICurrentApplication() = default;
    int argc_ = 0;
    char** argv_ = nullptr;
};

class IApplication {
  public:
    // The process's one application object.
    static ICurrentApplication& current();
};
