/*
 * Builds the main window's key table as constant data: a row pairs a key and its modifier with the
 * command id it sends, and the exported resource hands out the rows with their count. Several keys
 * may send one command, as Alt+X and F3 both send kCommandExit. The ids come from the list the
 * menu uses too, so a key and its menu item end in the same command.
 */
#include "resources/accelerator_table_100.h"

#include "resources/command_ids.h"

namespace {

constexpr AcceleratorKind kChar = AcceleratorKind::character;
constexpr AcceleratorKind kVirtual = AcceleratorKind::virtualKey;

// A letter entry matches the typed character, so each letter has one entry
// per letter case. Ctrl+\ and Ctrl+P have no menu item.
// clang-format off
constexpr AcceleratorRow kRows[] = {
    {kChar,    'p',   kAlt,        kCommandPrint},
    {kChar,    'P',   kAlt,        kCommandPrint},
    {kChar,    'r',   kAlt,        kCommandReloadSource},
    {kChar,    'R',   kAlt,        kCommandReloadSource},
    {kChar,    'r',   kControl,    kCommandReloadRawHtml},
    {kChar,    'R',   kControl,    kCommandReloadRawHtml},
    {kChar,    's',   kAlt,        kCommandSaveAs},
    {kChar,    'S',   kAlt,        kCommandSaveAs},
    {kChar,    's',   kControl,    kCommandSaveNoPrompt},
    {kChar,    'S',   kControl,    kCommandSaveNoPrompt},
    {kChar,    'f',   kAlt,        kCommandOpenFile},
    {kChar,    'F',   kAlt,        kCommandOpenFile},
    {kChar,    'a',   kAlt,        kCommandAbout},
    {kChar,    'A',   kAlt,        kCommandAbout},
    {kChar,    'x',   kAlt,        kCommandExit},
    {kChar,    'X',   kAlt,        kCommandExit},
    {kVirtual, kVkF3, kNoModifier, kCommandExit},
    {kChar,    'w',   kAlt,        kCommandExitToWordProcessor},
    {kChar,    'W',   kAlt,        kCommandExitToWordProcessor},
    {kChar,    'u',   kAlt,        kCommandUndo},
    {kChar,    'U',   kAlt,        kCommandUndo},
    {kChar,    '/',   kControl,    kCommandSelectAll},
    {kChar,    '\\',  kControl,    kCommandCtrlBackslash},
    {kChar,    'P',   kControl,    kCommandCreditLine},
    {kChar,    'p',   kControl,    kCommandCreditLine},
};
// clang-format on
static_assert(sizeof kRows / sizeof kRows[0] == 25);

}  // namespace

// The extern declaration in the included header gives this const object external linkage. The
// count follows the array, but the static_assert above must be changed with it.
const AcceleratorTableResource kAcceleratorTable100 = {100, kRows, sizeof kRows / sizeof kRows[0]};
