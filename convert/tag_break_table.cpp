#include "convert/tag_break_table.h"

#include <cstring>

// clang-format off
constexpr TagBreakRow tagBreakTable[36 + 1] = {
    {"<P",    '\n'}, {"<p",    '\n'},
    {"<HR",   '\n'}, {"<hr",   '\n'},
    {"<BR",   '\n'}, {"<br",   '\n'},
    {"<LH",   '\n'}, {"<lh",   '\n'},
    {"<LI",   '\n'}, {"<li",   '\n'},
    {"<DT",   '\n'}, {"<dt",   '\n'},
    {"<DD",   '\n'}, {"<dd",   '\n'},
    {"<TD",   '\n'}, {"<td",   '\n'},
    {"<TR",   '\n'}, {"<tr",   '\n'},
    {"</TD",  ' '},  {"</td",  ' '},
    {"</TR",  ' '},  {"</tr",  ' '},
    {"</H1",  '\n'}, {"</h1",  '\n'},
    {"</H2",  '\n'}, {"</h2",  '\n'},
    {"</H3",  '\n'}, {"</h3",  '\n'},
    {"</H4",  '\n'}, {"</h4",  '\n'},
    {"</H5",  '\n'}, {"</h5",  '\n'},
    {"</H6",  '\n'}, {"</h6",  '\n'},
    {"<PRE",  '\n'}, {"<pre",  '\n'},
    {" ",     0},
};
// clang-format on

namespace {

// A row's text, which ends at its NUL, padded to the four bytes the key is
// read from.
constexpr uint32_t rowKey(const char* text) {
    unsigned char padded[4] = {};
    unsigned long length = 0;
    while (text[length] != '\0') {
        if (length < 4) padded[length] = static_cast<unsigned char>(text[length]);
        ++length;
    }
    return packedTagKey(padded, length);
}

// The first multiplier from the golden ratio's under which every row has a
// slot of its own; a row equal to an earlier one keeps the earlier's.
constexpr TagBreakIndex buildIndex() {
    for (uint32_t multiplier = 0x9E3779B1u;; multiplier += 2) {
        TagBreakIndex index{};
        index.multiplier = multiplier;
        bool apart = true;
        for (const TagBreakRow* row = tagBreakTable; apart && row->writes != 0; ++row) {
            uint32_t key = rowKey(row->tagText);
            uint32_t slot = index.slotOf(key);
            if (index.keys[slot] == key) continue;
            apart = index.keys[slot] == 0;
            index.keys[slot] = key;
            index.writes[slot] = row->writes;
        }
        if (apart) return index;
    }
}

}  // namespace

constexpr TagBreakIndex tagBreakIndex = buildIndex();

unsigned char lookupTagBreak(const char* tagText, unsigned long length) {
    if (length < 2 || length > 4 || tagText[0] != '<') return 0;
    unsigned char padded[4] = {};
    std::memcpy(padded, tagText, length);
    uint32_t key = packedTagKey(padded, length);
    uint32_t slot = tagBreakIndex.slotOf(key);
    return tagBreakIndex.keys[slot] == key ? tagBreakIndex.writes[slot] : 0;
}
