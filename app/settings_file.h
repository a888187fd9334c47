#pragma once
// Finding the settings file TAGRNS.INI, and the presence test it shares with
// the save job.

#include "platform/library/istring.h"

// 0: path names nothing; 1: it names a file that can be written now; -1: it
// names something that cannot be written (a read-only file, a directory).
// Creates nothing.
int fileAccessState(const IString& path);

// Sets settingsFileName: "TAGRNS.INI" in the current directory when anything
// of that name is there; otherwise the value of TAGRINSE, its trailing ';'
// removed, directly followed by "TAGRNS.INI"; otherwise "TAGRNS.INI". Answers
// fileAccessState of that name.
int locateSettingsFile();
