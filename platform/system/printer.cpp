#include "platform/system/printer.h"

#include <cerrno>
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
    if (!startSpooler(child)) {
        errno = ENOENT;
        return false;
    }
    // A spooler that stops reading fails the write; it does not end the process.
    bool written = writeAll(child.input(), text.data(), text.size());
    child.closeInput();
    if (child.wait() == 0 && written) return true;
    errno = EIO;
    return false;
}
