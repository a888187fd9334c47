#pragma once
// An index over one entity table, for the entity stage's lookups. It answers
// exactly what a row-by-row search of the table answers (the first equal key
// decides), without visiting every row on a miss: keys of up to eight bytes
// (every key of the tables) are packed into one 64-bit word and found in an
// open-addressed table; longer keys are searched row by row.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "convert/entity_tables.h"

class EntityIndex {
  public:
    // slotsPerRow: the room of the open-addressed table, at least 4 slots a
    // row; more make a miss's first slot more often an empty one.
    explicit EntityIndex(const EntityRow* table, size_t slotsPerRow = 4);

    // The value of the first row whose key equals text, or 0.
    unsigned char find(std::string_view text) const {
        if (text.size() > kPackedLength) return findLong(text);
        return findPacked(pack(text), text.size());
    }

    // find() for a text of length bytes at the start of a buffer that holds
    // at least kPackedLength bytes: the key is one load, the bytes past the
    // text masked off.
    unsigned char findInBuffer(const char* text, size_t length) const {
        if (length > kPackedLength) return findLong(std::string_view(text, length));
        if constexpr (std::endian::native != std::endian::little) {
            return find(std::string_view(text, length));
        }
        uint64_t key;
        std::memcpy(&key, text, sizeof key);
        if (length < kPackedLength) key &= (uint64_t{1} << (8 * length)) - 1;
        return findPacked(key, length);
    }

    static constexpr size_t kPackedLength = 8;

    // find() for a text of length bytes (at most kPackedLength) given packed:
    // byte i of the text in bits 8i to 8i+7, the bits past the text 0. The
    // first slot mostly decides, a hit or an empty slot alike; which one it
    // was is arithmetic, not a branch, since hits and misses come at random.
    unsigned char findPacked(uint64_t key, size_t length) const {
        for (size_t slot = slotOf(key);; slot = (slot + 1) & mask_) {
            const Slot& at = slots_[slot];
            unsigned equal = ((at.key ^ key) | (at.length ^ length)) == 0;
            unsigned other = at.value & (equal - 1);  // 0: empty, or the key's slot
            if (other == 0) return static_cast<unsigned char>(at.value & (0 - equal));
        }
    }

  private:
    struct Slot {
        uint64_t key = 0;
        unsigned char length = 0;
        unsigned char value = 0;  // 0: an empty slot
    };

    // Byte i of the text in bits 8i to 8i+7; a loop, not a call of memcpy.
    static uint64_t pack(std::string_view text) {
        uint64_t key = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            key |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        }
        return key;
    }

    size_t slotOf(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    unsigned char findLong(std::string_view text) const;

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    unsigned shift_ = 0;
    std::vector<EntityRow> longRows_;  // keys longer than kPackedLength, in table order
};
