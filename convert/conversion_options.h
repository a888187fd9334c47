#pragma once
// The process-wide state the conversion reads and writes. The application's
// menus and settings set the option flags (0 or 1; any value but 0 counts as
// on); the conversion reads each flag when the stage that uses it runs.

#include <atomic>

#include "platform/library/istring.h"

extern int NoNL;      // join lines before stripping tags; "<P" gives two line feeds
extern int NoBR;      // "<BR" gives no line feed
extern int AddUrl;    // collect links and append them after the text
extern int MixUrl;    // collect links and also copy them into the text
extern int SaveTemp;  // keep the work file "__tmp2__" after loading it

// 1 from the moment a library exception ends a conversion; never reset.
// Written on the conversion thread, read on the main thread.
extern std::atomic<int> conversionFailed;

// When not empty, every conversion also writes its result to this file.
extern IString autoSaveFileName;
