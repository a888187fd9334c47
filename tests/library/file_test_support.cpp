/*
 * Carries a child's answer back through a pipe and swaps process-wide settings for the length of a
 * scope. answerAsNobody hands the body and the pipe's write end to runAsNobody, which runs
 * answerThroughPipe, and then reads the pipe to its end. FileSizeLimit saves the old limit and
 * signal handler, and its destructor puts both back.
 */
#include "tests/library/file_test_support.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/temp_dir.h"

std::vector<std::string> directoryEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

constexpr int kCannotDrop = 126;  // runAsNobody's status when setuid failed

struct AnswerChannel {
    const std::function<std::string()>* body;
    int fd;
};

int answerThroughPipe(void* argument) {
    auto* channel = static_cast<AnswerChannel*>(argument);
    std::string answer = (*channel->body)();
    for (size_t done = 0; done < answer.size();) {
        ssize_t n = ::write(channel->fd, answer.data() + done, answer.size() - done);
        if (n <= 0) return 1;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

std::optional<std::string> answerAsNobody(const std::function<std::string()>& body) {
    int fds[2];
    // A failed pipe answers a text, not nullopt, so a caller that skips on nullopt fails its
    // comparison instead.
    if (::pipe(fds) != 0) return "pipe failed";
    AnswerChannel channel{&body, fds[1]};
    int status = runAsNobody(answerThroughPipe, &channel);
    ::close(fds[1]);
    std::string answer;
    char chunk[4096];
    // The read ends once no write end is open, which is why fds[1] is closed first.
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, n);
    ::close(fds[0]);
    if (status == kCannotDrop) return std::nullopt;
    if (status != 0) return "child failed with status " + std::to_string(status);
    return answer;
}

FileSizeLimit::FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered = previous_;
    // The hard limit stays, so the destructor can raise the soft one again without privileges.
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
}
