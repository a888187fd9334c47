#include "convert/entity_index.h"

EntityIndex::EntityIndex(const EntityRow* table) {
    for (const EntityRow* row = table; row->value != 0; ++row) {
        values_.emplace(row->key, row->value);  // a later duplicate never replaces the first
    }
}
