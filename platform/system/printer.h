#pragma once
// The default printer, reached through the system's print spooler.

#include <string_view>

// Hands text (UTF-8, line ends as the caller wants them) to the default
// printer through `lp`, or `lpr` where there is no `lp`, found on PATH.
// Answers true when the spooler took the whole text and ended with status 0;
// false when neither could be started (errno ENOENT) or the spooler failed
// (errno EIO).
// Blocks until the spooler has ended.
bool printPlainText(std::string_view text);
