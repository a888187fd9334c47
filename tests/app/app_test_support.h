#pragma once
// Helpers for the tests that drive the main window offscreen.

#include <string>
#include <vector>

class MainWindow;

// The globals as the program starts them (but the font), conversionFailed
// included.
void resetGlobals();

// Runs events until no job's thread function is left (a window destroyed
// while a job runs ends the process); false after timeoutMs.
// Runs events until no job is alive; a job still alive after timeoutMs
// aborts the test process (answers true otherwise).
bool waitForJobs(int timeoutMs = 20000);

// Gives window the command as an accelerator would; answers whether a
// handler took it.
bool sendCommand(MainWindow& window, unsigned long id);

// Starts a save job as its command does, after taking the menu lock.
void startSaveJob(MainWindow& window);

// The states of the menu lock's entries, "1000:1 1010:1 ..." in its order.
std::string lockedEntries(const MainWindow& window);
// The same with every entry enabled, or every entry disabled.
std::string lockedEntriesAll(bool enabled);

// The items of menu 100 that carry a check mark, in the menu's order.
std::vector<unsigned long> checkedItems(const MainWindow& window);

// Where the editor's cursor stands.
int cursorPosition(const MainWindow& window);
