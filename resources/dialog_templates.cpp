#include "resources/dialog_templates.h"

#include <iterator>

namespace {

constexpr DialogItemClass kFrame = DialogItemClass::frame;
constexpr DialogItemClass kPushButton = DialogItemClass::pushButton;
constexpr DialogItemClass kStaticText = DialogItemClass::staticText;
constexpr DialogItemClass kEntryField = DialogItemClass::entryField;

// Title bar and system menu.
constexpr unsigned long kDialogFrameFlags = 3;

// Class, id, text, x, y, width, height, style. The frame: visible, clips
// siblings, saves the bits under it, dialog border. OK: visible, tab stop,
// default push button. Cancel: visible, tab stop. The label: visible, starts
// a group, left and top aligned. The entry: visible, tab stop, left aligned,
// margin, scrolls as the user types; no text limit.
// clang-format off
constexpr DialogItem kDirectoryItems[] = {
    {kFrame,      4115,              "Default Directory Dialog", 17, 22, 137, 84, 0x94000080},
    {kPushButton, 1,                 "OK",                        6,  4,  40, 14, 0x80020400},
    {kPushButton, 2,                 "Cancel",                   49,  4,  40, 14, 0x80020000},
    {kStaticText, kDialogEntryLabel, "Default Directory:",        8, 62, 109,  8, 0x80010001},
    {kEntryField, kDialogEntryField, "",                          8, 44, 114,  8, 0x8002000c},
};

constexpr DialogItem kExtentItems[] = {
    {kFrame,      4116,              "Default File Extent Dialog", 17, 22, 137, 84, 0x94000080},
    {kPushButton, 1,                 "OK",                          6,  4,  40, 14, 0x80020400},
    {kPushButton, 2,                 "Cancel",                     49,  4,  40, 14, 0x80020000},
    {kStaticText, kDialogEntryLabel, "Default Extent:",             8, 62, 109,  8, 0x80010001},
    {kEntryField, kDialogEntryField, "",                            8, 44, 114,  8, 0x8002000c},
};
// clang-format on

static_assert(std::size(kDirectoryItems) == 5 && std::size(kExtentItems) == 5);

}  // namespace

const DialogTemplateResource kDialogTemplate4115 = {4115, kDialogFrameFlags, kDirectoryItems,
                                                    std::size(kDirectoryItems)};
const DialogTemplateResource kDialogTemplate4116 = {4116, kDialogFrameFlags, kExtentItems,
                                                    std::size(kExtentItems)};
