/*
 * Tells which byte, a line feed or a space, a tag puts into the text, by looking the tag's opening
 * characters up in a fixed table. The row lengths are computed from the table at compile time, and
 * lookupTagBreak() uses them to skip rows before it compares characters.
 */
#include "tests/reference/reference_conversion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace reference {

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

// The closing row, which writes 0, is left out of the search.
constexpr size_t kRows = sizeof tagBreakTable / sizeof tagBreakTable[0] - 1;

// Row lengths, worked out once at compile time: most tags are rejected by
// their length alone.
constexpr std::array<unsigned char, kRows> kRowLengths = [] {
    std::array<unsigned char, kRows> lengths{};
    for (size_t i = 0; i < kRows; ++i) {
        lengths[i] =
            static_cast<unsigned char>(std::char_traits<char>::length(tagBreakTable[i].tagText));
    }
    return lengths;
}();

// Comes to 4, the length of rows such as "</TD" and "<PRE".
constexpr unsigned char kLongestRow = *std::max_element(kRowLengths.begin(), kRowLengths.end());

}  // namespace

// The whole length must match, so "<PR" finds neither "<P" nor "<PRE". Each tag has an upper case
// and a lower case row, and mixed case such as "<Br" gives 0. tagText needs no terminating zero,
// because at most length characters are read.
unsigned char lookupTagBreak(const char* tagText, unsigned long length) {
    if (length > kLongestRow) return 0;
    for (size_t i = 0; i < kRows; ++i) {
        // Equal lengths also keep the comparison below from running past the end of the row.
        if (kRowLengths[i] != length) continue;
        const char* row = tagBreakTable[i].tagText;
        unsigned long same = 0;
        while (same < length && row[same] == tagText[same]) ++same;
        if (same == length) return tagBreakTable[i].writes;
    }
    return 0;
}

}  // namespace reference
