#pragma once
// What the default path and extension dialogs store of a confirmed entry.

#include "platform/library/istring.h"

// Nonzero for TAB, LF, VT, FF, CR and blank; 0 for every other value from 0
// to 255.
int isBlankChar(int c);

// The entry without its trailing white space, then without its trailing
// '/'s, then with one '/' appended: never empty.
IString normalisedDirectory(IString entry);
// The entry without its trailing white space; leading blanks stay.
IString normalisedExtension(IString entry);

// The load mask is a folder followed by this pattern.
inline constexpr const char* kLoadPattern = "*.htm*";
// A load mask as the load-path dialog shows it: without one trailing
// kLoadPattern, or as stored when it lacks one.
IString loadDirectoryOfMask(const IString& mask);
