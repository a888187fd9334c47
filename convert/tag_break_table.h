#pragma once
// The structural tags that leave a line feed or a space in the text. A tag
// matches a row only when its whole text (from the '<', up to but not
// including the '>') equals the row's, byte for byte.

struct TagBreakRow {
    const char* tagText;
    unsigned char writes;  // 0 marks the end row
};

extern const TagBreakRow tagBreakTable[36 + 1];

// The byte the first equal row writes, or 0 when no row is equal (the rows
// worked out as a switch, not searched).
unsigned char lookupTagBreak(const char* tagText, unsigned long length);
