// Stand-in for the jobs, which are not built yet: no conversion starts.

#include "app/main_window.h"

void MainWindow::startConversion() {}
