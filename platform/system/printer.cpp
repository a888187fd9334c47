#include "platform/system/printer.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/library/posix_io.h"
#include "platform/system/child_process.h"

namespace {

// The full path of program in one of PATH's folders, or "" when none has it.
std::string findOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

}  // namespace

bool printPlainText(std::string_view text) {
    std::string spooler = findOnPath("lp");
    if (spooler.empty()) spooler = findOnPath("lpr");
    if (spooler.empty()) return false;

    ChildProcess child;
    if (!child.start({spooler}, ChildProcess::kPipeInput)) return false;
    // A spooler that stops reading must not end this process.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    bool written = writeAll(child.input(), text.data(), text.size());
    ::sigaction(SIGPIPE, &previous, nullptr);
    child.closeInput();
    return child.wait() == 0 && written;
}
