#pragma once
// The structural tags that leave a line feed or a space in the text. A tag
// matches a row only when its whole text (from the '<', up to but not
// including the '>') equals the row's, byte for byte.

#include <cstdint>

struct TagBreakRow {
    const char* tagText;
    unsigned char writes;  // 0 marks the end row
};

extern const TagBreakRow tagBreakTable[36 + 1];

// The packed key of a tag text that starts with '<': its length in the low
// byte and its bytes after the '<' above it, for texts of up to four bytes
// (the longest row); every longer text gets the key 5, which no row has.
// Reads four bytes at tag, which may run past the text's end.
inline constexpr uint32_t kPackedTagBytes[6] = {0, 0, 0xFF00, 0xFFFF00, 0xFFFFFF00, 0};
constexpr uint32_t packedTagKey(const unsigned char* tag, unsigned long length) {
    uint32_t clamped = length < 5 ? static_cast<uint32_t>(length) : 5;
    uint32_t word =
        uint32_t{tag[0]} | uint32_t{tag[1]} << 8 | uint32_t{tag[2]} << 16 | uint32_t{tag[3]} << 24;
    return (word & kPackedTagBytes[clamped]) | clamped;
}

// The rows by packed key, in slots chosen by a multiplicative hash under
// which no two rows share a slot; an empty slot holds key 0, which no text
// has.
struct TagBreakIndex {
    static constexpr int kSlotBits = 7;
    static constexpr int kSlots = 1 << kSlotBits;
    uint32_t multiplier;
    uint32_t keys[kSlots];
    unsigned char writes[kSlots];

    constexpr uint32_t slotOf(uint32_t key) const { return (key * multiplier) >> (32 - kSlotBits); }
};

extern const TagBreakIndex tagBreakIndex;

// The byte the first equal row writes, or 0 when no row is equal (found by
// the packed key, not searched).
unsigned char lookupTagBreak(const char* tagText, unsigned long length);
