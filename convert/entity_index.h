#pragma once
// A hash index over one entity table, for the entity stage's lookups. It
// answers exactly what a row-by-row search of the table answers (the first
// equal key decides), without visiting every row on a miss.

#include <string_view>
#include <unordered_map>

#include "convert/entity_tables.h"

class EntityIndex {
  public:
    explicit EntityIndex(const EntityRow* table);

    // The value of the first row whose key equals text, or 0.
    unsigned char find(std::string_view text) const {
        auto found = values_.find(text);
        return found == values_.end() ? 0 : found->second;
    }

  private:
    std::unordered_map<std::string_view, unsigned char> values_;
};
