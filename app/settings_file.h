#pragma once
// Finding the settings file TAGRNS.INI.

// Sets settingsFileName and answers 0 when there is no settings file, 1 when
// there is one that can be written, -1 when it cannot be written.
int locateSettingsFile();
