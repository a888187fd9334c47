#pragma once
// The Qt application object of the process. The window layer creates it on
// first need, on the main thread, with an argument list of its own, so Qt
// never reads or strips the program's own arguments. It lives until the
// process ends.

class QApplication;

// The application object, created on the first call. Only the main thread may
// make the first call (IInvalidRequest otherwise). When no display can be
// opened the process ends with one line on standard error and exit code 1.
QApplication& qtApplication();

// Whether the application object exists already.
bool qtApplicationExists();

// Whether the caller runs on the process's main thread.
bool isMainThread();
