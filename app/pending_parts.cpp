// Stand-ins for the settings file and the jobs, which are not built yet:
// no settings file is ever found, so nothing is loaded and the frame keeps
// the place the system gives it; and no conversion starts.

#include "app/main_window.h"
#include "app/settings_file.h"

int locateSettingsFile() {
    return 0;
}

// Never called while locateSettingsFile finds no file.
void MainWindow::loadSettings() {}

void MainWindow::startConversion() {}
