/*
 * Turns typed text into the form the settings keep, and a stored load mask back into an editable
 * folder, by trimming and joining strings.
 */
#include "app/entry_normalisation.h"

#include <cstring>

int isBlankChar(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

IString normalisedDirectory(IString entry) {
    // White space goes first: in "out/ " the blank would otherwise shield the '/' from the next
    // strip.
    entry.strip(StringTest(isBlankChar), StripSide::trailing);
    entry.strip("/", 1, StripSide::trailing);
    return entry + "/";
}

IString normalisedExtension(IString entry) {
    return entry.strip(StringTest(isBlankChar), StripSide::trailing);
}

IString loadDirectoryOfMask(const IString& mask) {
    unsigned long patternLength = std::strlen(kLoadPattern);
    // With a shorter mask the unsigned subtraction below would wrap.
    if (mask.length() < patternLength) return mask;
    unsigned long start = mask.length() - patternLength + 1;
    if (!(mask.subString(start) == kLoadPattern)) return mask;
    return mask.subString(1, start - 1);
}
