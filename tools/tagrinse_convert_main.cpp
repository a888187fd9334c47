// tagrinse-convert: runs the program's conversion on one file without a
// window, in the current directory, leaving what the program leaves there.
//
//   tagrinse-convert SOURCE [--nonl] [--nobr] [--addurl] [--mixurl]
//                    [--savetemp] [--codepage N] [--autosave FILE]
//
// Exit status 0 when the conversion could open and read its source whole,
// write its work file whole, no exception ended it, and the auto-save file
// (when one is named) got the whole text; otherwise 1, with the file and the
// reason, or the exception text, on stderr.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/conversion_options.h"
#include "convert/conversion_window.h"
#include "convert/strip_source.h"
#include "platform/library/iexception.h"
#include "platform/system/code_page.h"
#include "resources/string_table.h"
#include "tools/headless_window.h"

namespace {

int usage() {
    std::fputs(
        "usage: tagrinse-convert SOURCE [--nonl] [--nobr] [--addurl] [--mixurl] [--savetemp]\n"
        "                        [--codepage N] [--autosave FILE]\n",
        stderr);
    return 2;
}

struct Flag {
    const char* name;
    int* flag;
};

const Flag kFlags[] = {
    {"--nonl", &NoNL},     {"--nobr", &NoBR},         {"--addurl", &AddUrl},
    {"--mixurl", &MixUrl}, {"--savetemp", &SaveTemp},
};

// "NAME: what went wrong: reason" on stderr; answers the exit status 1.
int reportFileFailure(const HeadlessWindow::FileFailure& failure) {
    const char* what = failure.fault == FileFault::kOpen   ? resourceString(kStringUnableToOpen)
                       : failure.fault == FileFault::kRead ? " could not be read whole"
                                                           : " could not be written whole";
    std::fprintf(stderr, "tagrinse-convert: %s:%s: %s\n", failure.fileName.c_str(), what,
                 std::strerror(failure.error));
    return 1;
}

bool setFlag(const char* argument) {
    for (const Flag& flag : kFlags) {
        if (std::strcmp(argument, flag.name) == 0) {
            *flag.flag = 1;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const char* source = nullptr;
    const char* codePage = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (setFlag(argument)) continue;
        if (std::strcmp(argument, "--codepage") == 0 && i + 1 < argc) {
            codePage = argv[++i];
        } else if (std::strcmp(argument, "--autosave") == 0 && i + 1 < argc) {
            autoSaveFileName = argv[++i];
        } else if (argument[0] == '-' && argument[1] == '-') {
            return usage();
        } else if (!source) {
            source = argument;
        } else {
            return usage();
        }
    }
    if (!source) return usage();
    if (codePage) {
        char* end = nullptr;
        long value = std::strtol(codePage, &end, 10);
        if (*codePage == '\0' || *end != '\0' || value <= 0) return usage();
        DosSetProcessCp(static_cast<unsigned long>(value));
    }

    HeadlessWindow window(source);
    try {
        stripSource(window);
    } catch (const IException& error) {
        std::fprintf(stderr, "tagrinse-convert: %s: %s\n", error.name(), error.text(0));
        return 1;
    }
    if (!window.errorTitle.empty()) {
        std::fprintf(stderr, "tagrinse-convert: %s\n", window.errorText.c_str());
        return 1;
    }
    if (window.convertOk != 1) {
        if (!window.fileFault.fileName.empty()) return reportFileFailure(window.fileFault);
        const char* status = resourceString(kStringUnableToOpen);
        std::fprintf(stderr, "tagrinse-convert: %s:%s\n", source, status);
        return 1;
    }
    if (!window.exportFailure.fileName.empty()) return reportFileFailure(window.exportFailure);
    return 0;
}
