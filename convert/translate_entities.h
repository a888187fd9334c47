#pragma once
// Entity translation: each character entity that the code page's tables know
// becomes its one byte; an unknown one is written back in normalised form.

namespace rt {
class Stream;
}

// The process's code page, or 437 when the system cannot tell.
int currentCodePage();

// Reads input to its end, writes the translated text to output and ends it
// with one LF. Code page 850 selects the 850 tables, any other value the 437
// tables. Uses the start of tagBuffer for the entity in hand.
void translateEntities(rt::Stream* input, rt::Stream* output, int codePage,
                       unsigned char* tagBuffer);
