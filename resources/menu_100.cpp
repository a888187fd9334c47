/*
 * Lays out the main window's menu bar as a flat list of rows, which the exported resource hands
 * out with their count. Nesting is expressed by the level number and the order alone, so moving a
 * row can put it into another submenu. The ids tie a row to its command, its help line and its
 * enabled and checked state. They are not unique: 1030 stands in three rows, as File's Exit item,
 * the Exit submenu and that submenu's first item.
 */
#include "resources/menu_100.h"

#include "resources/command_ids.h"

namespace {

// A submenu's rows run until the level falls back. Display Options at level 1 owns the level 2
// rows Font, a separator and Word Wrap; the next level 1 row ends it.
constexpr MenuRowKind kSubmenu = MenuRowKind::submenu;
constexpr MenuRowKind kItem = MenuRowKind::item;
// Used for the on/off settings. The kind is not a test for a check mark, though: Word Wrap is a
// plain kItem row and carries one as well.
constexpr MenuRowKind kOptionItem = MenuRowKind::optionItem;
// Separator rows have id 0 and a null text, so code that walks the table must look at the kind
// before it uses either, as checkedItems in the tests does.
constexpr MenuRowKind kSeparator = MenuRowKind::separator;

// Level 0 is the menu bar; each submenu's rows follow it one level deeper.
// "~" marks the mnemonic, "\t" the key text. The About entry has no items.
// clang-format off
constexpr MenuRow kRows[] = {
    {0, kSubmenu,    kFileMenu,                   "Fi~le"},
    {1, kItem,       kCommandOpenFile,            "Open ~File\tALT+F"},
    {1, kSeparator,  0,                           nullptr},
    {1, kItem,       kCommandReloadSource,        "~Reload Source File\tALT+R"},
    {1, kItem,       kCommandReloadRawHtml,       "Reload Source File As Raw ~HTML\tCTRL+R"},
    {1, kSeparator,  0,                           nullptr},
    {1, kItem,       kCommandSaveAs,              "~Save As\tALT+S"},
    {1, kItem,       kCommandSaveNoPrompt,        "Save - No Prompt\tCTRL+S"},
    {1, kSeparator,  0,                           nullptr},
    {1, kItem,       kCommandPrint,               "~Print On Default Printer\tALT+P"},
    {1, kSeparator,  0,                           nullptr},
    {1, kItem,       kCommandExit,                "E~xit\tALT+X"},
    {0, kSubmenu,    kEditMenu,                   "~Edit"},
    {1, kItem,       kCommandCut,                 "Cu~t\tShift+Delete"},
    {1, kItem,       kCommandCopy,                "~Copy\tCtrl+Insert"},
    {1, kItem,       kCommandPaste,               "~Paste\tShift+Insert"},
    {1, kItem,       kCommandSelectAll,           "Select ~All\tCtrl+/"},
    {1, kSeparator,  0,                           nullptr},
    {1, kItem,       kCommandUndo,                "~Undo Change\tALT+U"},
    {0, kSubmenu,    kOptionsMenu,                "~Options"},
    {1, kSubmenu,    kDisplayOptionsMenu,         "Display ~Options"},
    {2, kItem,       kCommandFont,                "~Font..."},
    {2, kSeparator,  0,                           nullptr},
    {2, kItem,       kCommandWordWrap,            "Word Wrap"},
    {1, kSeparator,  0,                           nullptr},
    {1, kSeparator,  0,                           nullptr},
    {1, kSubmenu,    kUrlSettingsMenu,            "~URL Settings"},
    {2, kOptionItem, kCommandAddUrls,             "Add URLs"},
    {2, kOptionItem, kCommandLeaveUrls,           "Leave URLs"},
    {1, kSeparator,  0,                           nullptr},
    {1, kSeparator,  0,                           nullptr},
    {1, kSubmenu,    kStripOptionsMenu,           "~Strip Options"},
    {2, kOptionItem, kCommandIgnoreBreaks,        "Ignore <BR>"},
    {2, kOptionItem, kCommandIgnoreLineEnds,      "Ignore cr-lf"},
    {1, kSeparator,  0,                           nullptr},
    {1, kSeparator,  0,                           nullptr},
    {1, kSubmenu,    kExternalEditorMenu,         "~External Editor Settings"},
    {2, kOptionItem, kCommandUseWorkFile,         "Use __TMP2__ File"},
    {2, kOptionItem, kCommandUseClipboard,        "Use Clipboard"},
    {1, kSeparator,  0,                           nullptr},
    {1, kSeparator,  0,                           nullptr},
    {1, kSubmenu,    kFilenameSettingsMenu,       "~Filename Settings"},
    {2, kOptionItem, kCommandUnderscoreForSpace,  "Replace Space with Underscore Character"},
    {2, kOptionItem, kCommandLeaveSpace,          "Leave Space in Filename"},
    {2, kItem,       kCommandEnterSavePath,       "Enter Default Save Path"},
    {2, kOptionItem, kCommandUseSavePath,         "Enable Use of Default Save Path"},
    {2, kItem,       kCommandEnterLoadPath,       "Enter Default Load Path"},
    {2, kOptionItem, kCommandUseLoadPath,         "Enable Use of Default Load Path"},
    {2, kItem,       kCommandEnterSaveExtension,  "Enter Default Save Extent"},
    {1, kSeparator,  0,                           nullptr},
    {1, kSeparator,  0,                           nullptr},
    {1, kItem,       kCommandSaveSettings,        "Save Settings"},
    {0, kSubmenu,    kExitMenu,                   "E~xit"},
    {1, kItem,       kCommandExit,                "E~xit\tALT+X"},
    {1, kItem,       kCommandExitToWordProcessor, "Exit to ~Word Processor\tALT+W"},
    {0, kSubmenu,    kAboutMenu,                  "~About"},
};
// clang-format on
static_assert(sizeof kRows / sizeof kRows[0] == 56);

}  // namespace

// The array has static storage, so the pointer stays good for the whole run. Tests reach the Edit
// and Options menus by position, 1 and 2, so reordering the level 0 rows breaks them.
const MenuResource kMenu100 = {100, kRows, sizeof kRows / sizeof kRows[0]};
