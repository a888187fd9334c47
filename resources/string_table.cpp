/*
 * Holds the program's texts in one constant table and finds them by id with a linear search. Menu
 * items, message boxes and the credit line share the table, so one text can have several uses:
 * 1040 is the About entry's help line, the About box's title and the end of the credit line.
 */
#include "resources/string_table.h"

namespace {

// Leading blanks and line feeds belong to the text. The tests compare the About box and the credit
// line character by character, so trimming those rows changes results.
struct StringRow {
    unsigned long id;
    const char* text;
};

// The title (100), the menu-help lines (the id of each menu item) and the
// texts of the message boxes, the credit line and the font dialog.
// clang-format off
constexpr StringRow kStrings[] = {
    {100,  " Tagrinse version 1.15-3 - HTML Code Scourex for OS/2"},
    {1000, " File menu choice"},
    {1001, " Open a file for stripping"},
    {1004, " Save stripped file "},
    {1005, " Reload and strip source file"},
    {1006, " Reload source file without stripping"},
    {1007, " Save stripped file without prompting"},
    {1008, " Print on default printer - no formatting"},
    {1010, " Edit menu choice"},
    {1011, " Copy marked text to clipboard"},
    {1012, " Cut marked text to clipboard"},
    {1013, " Paste text from clipboard"},
    {1014, " Mark all text"},
    {1016, " Undo last change if possible"},
    {1019, " Display Options (font and word wrap)"},
    {1020, " Display Options, URL Settings, and External Editor Settings"},
    {1021, " Select font"},
    {1022, " Toggle word wrap"},
    {1023, " Add URLs to end of stripped file"},
    {1024, " Leave URLs in stripped file"},
    {1025, " URL handling options"},
    {1026, " Copy contents of window into clipboard to paste into external editor"},
    {1027, " Leave __TMP2__ file on disk for use by an external editor"},
    {1028, " External editor options"},
    {1030, " Exit utility"},
    {1040, " Tagrinse version 1.15 - HTML Code Scourex"},
    {1045, " Save URL settings, external editor settings, and window size and location"},
    {1050, " Load stripped file into an external Word Proccessor"},
    {1052, " Set optional replacement of spaces in file name"},
    {1053, " Leave spaces in file name"},
    {1054, " Replace spaces with underscore characters"},
    {1060, " Enter default drive and directory for stripped file."},
    {1061, " Enable use of the default drive and directory."},
    {1062, " Options that may improve stripping on some web pages."},
    {1063, " Strip <BR> but do not translate."},
    {1064, " Strip existing cr and lf characters."},
    {1066, " Enter default drive and directory for HTML file."},
    {1067, " Enable use of the default drive and directory for HTML files."},
    {1068, " Default extent for stripped file."},
    {2001, " Open Font Dialog"},
    {2002, " Unable to open file"},
    {2004, "\nTagrinse"},
    {2007, " File creation or File write error."},
    {2008, " File exists - overwrite ?"},
    {2009, "\n This Web page was converted to ascii text by\n"},
    {2010, " An exception occurred, exit Tagrinse and email URL info to bugs@tagrinse.example"},
};
// clang-format on
static_assert(sizeof kStrings / sizeof kStrings[0] == 46);

}  // namespace

// The first matching row wins, so a second row with an id already in the table would not be found.
// The result points at a string literal: it stays valid for the whole run and must not be freed or
// written to.
const char* resourceString(unsigned long id) {
    for (const StringRow& row : kStrings) {
        if (row.id == id) return row.text;
    }
    // Reached for ids without a row, such as 1015 and 1065, the commands that have no menu item. A
    // caller that may pass such an id has to test the result.
    return nullptr;
}
