#include "resources/accelerator_table_100.h"

namespace {

constexpr AcceleratorKind kChar = AcceleratorKind::character;
constexpr AcceleratorKind kVirtual = AcceleratorKind::virtualKey;

// A letter entry matches the typed character, so each letter has one entry
// per letter case. 1015 and 1065 have no menu item.
// clang-format off
constexpr AcceleratorRow kRows[] = {
    {kChar,    'p',   kAlt,        1008},  // Print On Default Printer
    {kChar,    'P',   kAlt,        1008},
    {kChar,    'r',   kAlt,        1005},  // Reload Source File
    {kChar,    'R',   kAlt,        1005},
    {kChar,    'r',   kControl,    1006},  // Reload Source File As Raw HTML
    {kChar,    'R',   kControl,    1006},
    {kChar,    's',   kAlt,        1004},  // Save As
    {kChar,    'S',   kAlt,        1004},
    {kChar,    's',   kControl,    1007},  // Save - No Prompt
    {kChar,    'S',   kControl,    1007},
    {kChar,    'f',   kAlt,        1001},  // Open File
    {kChar,    'F',   kAlt,        1001},
    {kChar,    'a',   kAlt,        1040},  // About
    {kChar,    'A',   kAlt,        1040},
    {kChar,    'x',   kAlt,        1030},  // Exit
    {kChar,    'X',   kAlt,        1030},
    {kVirtual, kVkF3, kNoModifier, 1030},  // Exit
    {kChar,    'w',   kAlt,        1050},  // Exit to Word Processor
    {kChar,    'W',   kAlt,        1050},
    {kChar,    'u',   kAlt,        1016},  // Undo Change
    {kChar,    'U',   kAlt,        1016},
    {kChar,    '/',   kControl,    1014},  // Select All
    {kChar,    '\\',  kControl,    1015},
    {kChar,    'P',   kControl,    1065},  // the credit line
    {kChar,    'p',   kControl,    1065},
};
// clang-format on
static_assert(sizeof kRows / sizeof kRows[0] == 25);

}  // namespace

const AcceleratorTableResource kAcceleratorTable100 = {100, kRows, sizeof kRows / sizeof kRows[0]};
