#pragma once
// The six entity tables: an HTML character entity, as the entity scanner normalises it ('&' and a
// name, '&#' and a decimal number, or '&#X' and an upper-case hexadecimal number, never the ';'),
// and the one byte of the code page that stands for it. Each table ends with a row whose value is
// 0 (its key is a single space and is never compared), so no entity translates to a NUL byte. The
// tables are constant data, initialised at compile time and shared without locks.

struct EntityRow {
    const char* key;
    unsigned char value;
};

// Code page 437: serves every code page other than 850.
extern const EntityRow namedEntityTable437[124 + 1];
extern const EntityRow decimalEntityTable437[194 + 1];
extern const EntityRow hexEntityTable437[194 + 1];

// Code page 850.
extern const EntityRow namedEntityTable850[126 + 1];
extern const EntityRow decimalEntityTable850[194 + 1];
extern const EntityRow hexEntityTable850[194 + 1];

// The value of the first row whose key equals text byte for byte, or 0 when
// the end row is reached first.
unsigned char lookupEntity(const EntityRow* table, const char* text);
