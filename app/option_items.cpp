/*
 * Holds the fixed table that ties menu command ids to the global flags, and answers a lookup by
 * scanning it from the top. The rows bind references to the flags, so a write through a row
 * changes the global itself.
 */
#include "app/option_items.h"

#include "app/globals.h"
#include "convert/conversion_options.h"
#include "resources/command_ids.h"

namespace {

constexpr OptionToggle kPlain = OptionToggle::plain;
constexpr OptionToggle kExclusive = OptionToggle::exclusive;
constexpr OptionToggle kPair = OptionToggle::pair;

// clang-format off
const OptionItem kOptionItems[] = {
    {kCommandAddUrls,            AddUrl,        kPlain,     0},
    {kCommandLeaveUrls,          MixUrl,        kPlain,     0},
    {kCommandIgnoreBreaks,       NoBR,          kExclusive, kCommandIgnoreLineEnds},
    {kCommandIgnoreLineEnds,     NoNL,          kExclusive, kCommandIgnoreBreaks},
    {kCommandUseWorkFile,        SaveTemp,      kPlain,     0},
    {kCommandUseClipboard,       ToClipboard,   kPlain,     0},
    {kCommandUnderscoreForSpace, UseUnderscore, kPair,      kCommandLeaveSpace},
    {kCommandUseSavePath,        UseSaveDir,    kPlain,     0},
    {kCommandUseLoadPath,        UseLoadDir,    kPlain,     0},
};
// clang-format on
static_assert(sizeof kOptionItems / sizeof kOptionItems[0] == 9);

}  // namespace

std::span<const OptionItem> optionItems() {
    return kOptionItems;
}

const OptionItem* optionItemFor(unsigned long id) {
    for (const OptionItem& option : kOptionItems) {
        // Only a pair's partner is matched, as kCommandLeaveSpace has no row of its own. An
        // exclusive partner has one: matching it too would answer kCommandIgnoreLineEnds with the
        // kCommandIgnoreBreaks row, which stands first.
        bool partner = option.toggle == OptionToggle::pair && option.partner == id;
        if (option.item == id || partner) return &option;
    }
    return nullptr;
}
