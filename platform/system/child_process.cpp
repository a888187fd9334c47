/*
 * Starts programs through posix_spawnp, with their standard streams set up by file actions that
 * run in the child. Both start and startDetached go through spawn, which builds the actions,
 * attributes and argument array and frees the first two again on success and failure alike. A
 * ChildProcess with a pipe is used in a fixed order: start, write to input, closeInput, then wait.
 */
#include "platform/system/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

extern char** environ;

namespace {

constexpr int kExtraDescriptor = 3;

// The pointers borrow the strings' own storage, so arguments must stay unchanged while the array
// is in use. The closing nullptr marks its end for posix_spawnp.
std::vector<char*> argvOf(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    // Marking the descriptor as closed makes a second call harmless, as when the destructor
    // follows closeInput.
    fd = -1;
}

// The copies first: a caller's descriptor may stand where /dev/null goes
// when its own standard streams are closed.
void addDescriptors(posix_spawn_file_actions_t& actions, const SpawnSetup& setup) {
    if (setup.input >= 0) posix_spawn_file_actions_adddup2(&actions, setup.input, 0);
    if (setup.extra >= 0) posix_spawn_file_actions_adddup2(&actions, setup.extra, kExtraDescriptor);
    if (setup.input < 0) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
}

}  // namespace

pid_t spawn(const std::vector<std::string>& arguments, const SpawnSetup& setup) {
    if (arguments.empty()) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    addDescriptors(actions, setup);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (setup.detached) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<char*> argv = argvOf(arguments);
    pid_t pid = -1;
    int error = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

ChildProcess::~ChildProcess() {
    closeInput();
}

bool ChildProcess::start(const std::vector<std::string>& arguments, Input input) {
    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps the writing end out of the child, which would otherwise hold its own
    // input open and never see its end. The reading end reaches it as the copy on descriptor 0.
    // Without a pipe both stay -1, which spawn takes as /dev/null.
    if (input == kPipeInput && ::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t pid = spawn(arguments, {.input = pipeFds[0]});
    // With this copy closed, the child's side holds the reading end, so writes fail once nobody
    // there reads any more.
    closeQuietly(pipeFds[0]);
    if (pid < 0) {
        closeQuietly(pipeFds[1]);
        return false;
    }
    pid_ = pid;
    input_ = pipeFds[1];
    return true;
}

void ChildProcess::closeInput() {
    closeQuietly(input_);
}

int ChildProcess::wait() {
    if (pid_ < 0) return -1;
    int status = 0;
    pid_t done;
    do {
        // A signal handled here can interrupt the wait, which is then simply repeated.
        done = ::waitpid(pid_, &status, 0);
    } while (done < 0 && errno == EINTR);
    // The child has been collected and its id may be used again by the system, so a second wait
    // answers -1 without asking.
    pid_ = -1;
    if (done < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A session of its own keeps the program from the terminal and from signals
// sent to this process's group; the caller ends soon after, and the program
// is then adopted by init.
bool startDetached(const std::vector<std::string>& arguments) {
    return spawn(arguments, {.detached = true}) >= 0;
}
