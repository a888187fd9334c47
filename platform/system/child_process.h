#pragma once
// Starting programs as child processes.

#include <string>
#include <vector>

class ChildProcess {
  public:
    enum Input { kNoInput, kPipeInput };

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // closes the pipe; does not wait

    // Starts arguments[0] (a path) with arguments, standard output and error
    // on /dev/null, standard input a pipe (kPipeInput) or /dev/null. Answers
    // false, with nothing started, when the program cannot be run.
    bool start(const std::vector<std::string>& arguments, Input input);

    // The writing end of the input pipe, or -1.
    int input() const { return input_; }
    void closeInput();

    // Waits for the child; answers its exit status, or -1 when it did not
    // exit normally.
    int wait();

  private:
    int pid_ = -1;
    int input_ = -1;
};

// Starts arguments[0] with arguments in its own session, detached from this
// process (no terminal, standard streams on /dev/null, the environment and
// current directory inherited); nobody waits for it. Answers true when the
// program was started.
bool startDetached(const std::vector<std::string>& arguments);
