#include "platform/system/printer.h"

#include <csignal>
#include <string>

#include "platform/library/posix_io.h"
#include "platform/system/child_process.h"

namespace {

// The spooler on PATH: lp, or lpr where there is no lp.
bool startSpooler(ChildProcess& child) {
    for (const char* spooler : {"lp", "lpr"}) {
        if (child.start({spooler}, ChildProcess::kPipeInput)) return true;
    }
    return false;
}

}  // namespace

bool printPlainText(std::string_view text) {
    ChildProcess child;
    if (!startSpooler(child)) return false;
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
