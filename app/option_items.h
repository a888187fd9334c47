#pragma once
// The option items of the Options menu, each joined to the flag it sets. The
// table is the one place that pairs them: the check marks set at start-up and
// the toggles of the command handler both read it.

#include <span>

// What choosing an option item does to its mark and its flag.
enum class OptionToggle {
    plain,      // the mark flips, then the flag follows the mark
    exclusive,  // as plain; turned on, it also turns the partner off when the
                // partner's flag (not its mark) is on
    pair,       // the flag is on when item is marked, off when partner is;
                // one of the two is always marked
};

struct OptionItem {
    unsigned long item;
    int& flag;
    OptionToggle toggle;
    unsigned long partner;  // exclusive and pair: the other item; else 0
};

// Every option item, in the order of the menu.
std::span<const OptionItem> optionItems();

// The row of command id (a pair's row also for its partner), or nullptr when
// id is no option item.
const OptionItem* optionItemFor(unsigned long id);
