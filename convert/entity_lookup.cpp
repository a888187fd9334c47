/*
 * Compares whole keys, case included, row by row until the zero-valued end row.
 */
#include "convert/entity_tables.h"

#include <cstring>

unsigned char lookupEntity(const EntityRow* table, const char* text) {
    for (const EntityRow* row = table; row->value != 0; ++row) {
        if (std::strcmp(row->key, text) == 0) return row->value;
    }
    return 0;
}
