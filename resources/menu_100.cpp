#include "resources/menu_100.h"

namespace {

constexpr MenuRowKind kSubmenu = MenuRowKind::submenu;
constexpr MenuRowKind kItem = MenuRowKind::item;
constexpr MenuRowKind kOptionItem = MenuRowKind::optionItem;
constexpr MenuRowKind kSeparator = MenuRowKind::separator;

// Level 0 is the menu bar; each submenu's rows follow it one level deeper.
// "~" marks the mnemonic, "\t" the key text. The About entry has no items.
// clang-format off
constexpr MenuRow kRows[] = {
    {0, kSubmenu,     1000, "Fi~le"},
    {1, kItem,        1001, "Open ~File\tALT+F"},
    {1, kSeparator,   0,    nullptr},
    {1, kItem,        1005, "~Reload Source File\tALT+R"},
    {1, kItem,        1006, "Reload Source File As Raw ~HTML\tCTRL+R"},
    {1, kSeparator,   0,    nullptr},
    {1, kItem,        1004, "~Save As\tALT+S"},
    {1, kItem,        1007, "Save - No Prompt\tCTRL+S"},
    {1, kSeparator,   0,    nullptr},
    {1, kItem,        1008, "~Print On Default Printer\tALT+P"},
    {1, kSeparator,   0,    nullptr},
    {1, kItem,        1030, "E~xit\tALT+X"},
    {0, kSubmenu,     1010, "~Edit"},
    {1, kItem,        1012, "Cu~t\tShift+Delete"},
    {1, kItem,        1011, "~Copy\tCtrl+Insert"},
    {1, kItem,        1013, "~Paste\tShift+Insert"},
    {1, kItem,        1014, "Select ~All\tCtrl+/"},
    {1, kSeparator,   0,    nullptr},
    {1, kItem,        1016, "~Undo Change\tALT+U"},
    {0, kSubmenu,     1020, "~Options"},
    {1, kSubmenu,     1019, "Display ~Options"},
    {2, kItem,        1021, "~Font..."},
    {2, kSeparator,   0,    nullptr},
    {2, kItem,        1022, "Word Wrap"},
    {1, kSeparator,   0,    nullptr},
    {1, kSeparator,   0,    nullptr},
    {1, kSubmenu,     1025, "~URL Settings"},
    {2, kOptionItem,  1023, "Add URLs"},
    {2, kOptionItem,  1024, "Leave URLs"},
    {1, kSeparator,   0,    nullptr},
    {1, kSeparator,   0,    nullptr},
    {1, kSubmenu,     1062, "~Strip Options"},
    {2, kOptionItem,  1063, "Ignore <BR>"},
    {2, kOptionItem,  1064, "Ignore cr-lf"},
    {1, kSeparator,   0,    nullptr},
    {1, kSeparator,   0,    nullptr},
    {1, kSubmenu,     1028, "~External Editor Settings"},
    {2, kOptionItem,  1027, "Use __TMP2__ File"},
    {2, kOptionItem,  1026, "Use Clipboard"},
    {1, kSeparator,   0,    nullptr},
    {1, kSeparator,   0,    nullptr},
    {1, kSubmenu,     1052, "~Filename Settings"},
    {2, kOptionItem,  1054, "Replace Space with Underscore Character"},
    {2, kOptionItem,  1053, "Leave Space in Filename"},
    {2, kItem,        1060, "Enter Default Save Path"},
    {2, kOptionItem,  1061, "Enable Use of Default Save Path"},
    {2, kItem,        1066, "Enter Default Load Path"},
    {2, kOptionItem,  1067, "Enable Use of Default Load Path"},
    {2, kItem,        1068, "Enter Default Save Extent"},
    {1, kSeparator,   0,    nullptr},
    {1, kSeparator,   0,    nullptr},
    {1, kItem,        1045, "Save Settings"},
    {0, kSubmenu,     1030, "E~xit"},
    {1, kItem,        1030, "E~xit\tALT+X"},
    {1, kItem,        1050, "Exit to ~Word Processor\tALT+W"},
    {0, kSubmenu,     1040, "~About"},
};
// clang-format on
static_assert(sizeof kRows / sizeof kRows[0] == 56);

}  // namespace

const MenuResource kMenu100 = {100, kRows, sizeof kRows / sizeof kRows[0]};
