#include "convert/tag_break_table.h"

#include <initializer_list>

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

// The table's rows as a switch on the text's length and bytes; the tests
// hold it to the row-by-row search.
unsigned char lookupTagBreak(const char* tagText, unsigned long length) {
    const char* t = tagText;
    auto either = [](char byte, char upper) { return byte == upper || byte == upper - 'A' + 'a'; };
    auto pair = [](const char* at, const char* upper) {
        // Both bytes upper case or both lower case, as the rows are.
        return (at[0] == upper[0] && at[1] == upper[1]) ||
               (at[0] == upper[0] - 'A' + 'a' && at[1] == upper[1] - 'A' + 'a');
    };
    if (length < 2 || t[0] != '<') return 0;
    switch (length) {
        case 2:
            return either(t[1], 'P') ? '\n' : 0;
        case 3:
            for (const char* row : {"HR", "BR", "LH", "LI", "DT", "DD", "TD", "TR"}) {
                if (pair(t + 1, row)) return '\n';
            }
            return 0;
        case 4:
            if (t[1] == '/') {
                if (pair(t + 2, "TD") || pair(t + 2, "TR")) return ' ';
                if (t[3] >= '1' && t[3] <= '6' && either(t[2], 'H')) return '\n';
                return 0;
            }
            return (t[1] == 'P' && t[2] == 'R' && t[3] == 'E') ||
                           (t[1] == 'p' && t[2] == 'r' && t[3] == 'e')
                       ? '\n'
                       : 0;
        default:
            return 0;
    }
}
