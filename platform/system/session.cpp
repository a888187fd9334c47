#include "platform/system/session.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/child_process.h"

namespace {

constexpr const char* kShell = "/bin/sh";

bool isFile(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The script as the interpreter finds it: a name with a directory as it is;
// otherwise in the current directory, then in each folder of PATH; a name
// found nowhere is taken as in the current directory, for the shell to
// report. The answer always holds a "/", so the shell never reads it as an
// option or looks it up on its own.
std::string findScript(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    if (isFile(name)) return "./" + name;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;  // the current directory, already tried
        std::string candidate = folder + "/" + name;
        if (isFile(candidate)) return candidate;
    }
    return "./" + name;
}

// "/C script arguments": the script and its arguments, split at blanks; empty
// when the inputs do not start with /C and a script.
std::vector<std::string> scriptCommand(const char* inputs) {
    std::istringstream words(inputs ? inputs : "");
    std::string option;
    std::vector<std::string> command;
    if (!(words >> option) || strcasecmp(option.c_str(), "/C") != 0) return command;
    for (std::string word; words >> word;) command.push_back(word);
    return command;
}

}  // namespace

unsigned long DosStartSession(const STARTDATA* data, unsigned long* sessionId, pid_t* processId) {
    if (!data || !data->PgmName) return ERROR_INVALID_PARAMETER;
    if (strcasecmp(data->PgmName, "CMD.EXE") != 0) return ERROR_FILE_NOT_FOUND;
    if (data->TermQ || data->Environment || data->InheritOpt != SSF_INHERTOPT_PARENT)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> command = scriptCommand(data->PgmInputs);
    if (command.empty()) return ERROR_INVALID_PARAMETER;
    std::vector<std::string> arguments{kShell, findScript(command[0])};
    arguments.insert(arguments.end(), command.begin() + 1, command.end());
    pid_t pid = spawn(arguments, {.detached = true});
    if (pid < 0) return ERROR_SMG_START_FAILED;
    // The session of a detached child is its own process id.
    if (sessionId) *sessionId = static_cast<unsigned long>(pid);
    if (processId) *processId = pid;
    return 0;
}
