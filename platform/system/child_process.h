#pragma once
// Starting programs as child processes.

#include <sys/types.h>

#include <string>
#include <vector>

// How spawn sets a child up. The descriptors are the caller's: the child gets
// copies in their places, and the caller still owns and closes its own.
struct SpawnSetup {
    int input = -1;         // becomes standard input; -1: /dev/null
    int extra = -1;         // becomes descriptor 3; -1: none
    bool detached = false;  // a session of its own: no terminal, and apart
                            // from the signals sent to this process's group
};

// Starts arguments[0] with arguments, the environment and current directory
// inherited, standard output and error on /dev/null; the caller's other
// descriptors go along unless they are close-on-exec. A name without "/" is
// looked for on PATH. Answers the child's process id, or -1 with nothing started
// when the program cannot be run. Nothing waits for the child here.
pid_t spawn(const std::vector<std::string>& arguments, const SpawnSetup& setup = {});

class ChildProcess {
  public:
    enum Input { kNoInput, kPipeInput };

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // closes the pipe; does not wait

    // Starts arguments[0] as spawn does, standard input a pipe (kPipeInput)
    // or /dev/null. Answers false, with nothing started, when the program
    // cannot be run.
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

// Starts arguments[0] as spawn does, in a session of its own with standard
// input on /dev/null; nobody waits for it. Answers true when the program was
// started.
bool startDetached(const std::vector<std::string>& arguments);
