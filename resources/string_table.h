#pragma once
// The program's string table: titles, messages and menu-help lines by id.

// The text of string id, or nullptr when the table has no such string.
const char* resourceString(unsigned long id);

// Ids the conversion uses.
enum : unsigned long {
    kStringUnableToOpen = 2002,
    kStringConversionException = 2010,
};

// Ids the application uses (a menu item's help line has the item's id).
enum : unsigned long {
    kStringTitle = 100,
    kStringVersion = 1040,
    kStringFontDialogTitle = 2001,
    kStringAbout = 2004,
    kStringWriteError = 2007,
    kStringOverwrite = 2008,
    kStringCredit = 2009,
};
