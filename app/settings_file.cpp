/*
 * Looks for the settings file in the current directory, then in the folder an environment variable
 * names, and leaves the chosen name in a global.
 */
#include "app/settings_file.h"

#include "app/globals.h"
#include "platform/runtime/file_system.h"
#include "platform/system/environment.h"

int fileAccessState(const IString& path) {
    if (rt::access(path.c_str(), 0) != 0) return 0;
    if (rt::access(path.c_str(), 2) == 0) return 1;
    return -1;
}

int locateSettingsFile() {
    static const char kFileName[] = "TAGRNS.INI";
    int state = fileAccessState(kFileName);
    // Any nonzero state ends the search, so a read-only file here (-1) hides one in the TAGRINSE
    // folder.
    if (state != 0) {
        settingsFileName = kFileName;
        return state;
    }
    const char* folder = nullptr;
    if (DosScanEnv("TAGRINSE", &folder) == 0) {
        // No separator is added: the variable's value must end with one.
        settingsFileName = IString(folder).strip(";", 1, StripSide::trailing) + kFileName;
    } else {
        settingsFileName = kFileName;
    }
    return fileAccessState(settingsFileName);
}
