#pragma once
// The program's string table: titles, messages and menu-help lines by id.

// The text of string id, or nullptr when the table has no such string.
const char* resourceString(unsigned long id);

// Ids the conversion uses.
enum : unsigned long {
    kStringUnableToOpen = 2002,
    kStringConversionException = 2010,
};
