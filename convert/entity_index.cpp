/*
 * Builds the table that findPacked probes: a key of up to eight bytes is packed into one word,
 * hashed to a slot and stepped past slots other keys hold, while longer keys go to a list searched
 * in table order.
 */
#include "convert/entity_index.h"

#include <algorithm>
#include <bit>

EntityIndex::EntityIndex(const EntityRow* table, size_t slotsPerRow) {
    size_t rows = 0;
    while (table[rows].value != 0) ++rows;
    // At most a quarter full, so a miss ends after a slot or two.
    size_t count = std::bit_ceil(std::max<size_t>(std::max<size_t>(slotsPerRow, 4) * rows, 16));
    slots_.resize(count);
    mask_ = count - 1;
    // The product's top bits pick the slot: 16 slots give a shift of 60, leaving 0 to 15.
    shift_ = static_cast<unsigned>(64 - std::countr_zero(count));
    for (const EntityRow* row = table; row->value != 0; ++row) {
        std::string_view key(row->key);
        if (key.size() > kPackedLength) {
            longRows_.push_back(*row);
            continue;
        }
        uint64_t packed = pack(key);
        size_t slot = slotOf(packed);
        // This ends because at least three quarters of the slots stay empty.
        while (slots_[slot].value != 0 &&
               !(slots_[slot].key == packed && slots_[slot].length == key.size())) {
            slot = (slot + 1) & mask_;
        }
        if (slots_[slot].value != 0) continue;  // a later duplicate never replaces the first
        slots_[slot] = {packed, static_cast<unsigned char>(key.size()), row->value};
    }
}

unsigned char EntityIndex::findLong(std::string_view text) const {
    for (const EntityRow& row : longRows_) {
        if (text == row.key) return row.value;
    }
    return 0;
}
