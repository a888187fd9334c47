#pragma once
// The process's character code page, as the control program reports it.

#include <cstdint>

// Fills codePages (room for size bytes, 4 per entry) with the current code
// page first, then the prepared ones, and count with the bytes filled.
// Answers 0 on success, or a non-zero error when the code page is not known.
//
// The code page is that of the C library's locale codeset (the program calls
// setlocale(LC_ALL, "") at start): IBM850 gives 850, IBM437 437, UTF-8 1208,
// other known codesets their IBM number.
unsigned long DosQueryCp(unsigned long size, uint32_t* codePages, unsigned long* count);

// Sets the process's code page: DosQueryCp answers codePage from now on,
// whatever the locale says. Answers 0.
unsigned long DosSetProcessCp(unsigned long codePage);

// The IBM code page number of a codeset name such as "UTF-8" or "CP850", or 0
// when the name is not known.
unsigned long codePageOfCodeset(const char* codeset);
