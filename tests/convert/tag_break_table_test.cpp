#include "convert/tag_break_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The table searched row by row, as it reads: the first equal row decides.
unsigned char searchRows(const std::string& text) {
    for (const TagBreakRow* row = tagBreakTable; row->writes != 0; ++row) {
        if (text == row->tagText) return row->writes;
    }
    return 0;
}

// Every text of up to four bytes (the longest row) from the bytes the rows
// are made of, and a few that are not, gets what the row-by-row search
// gives; so do longer texts that start like a row.
TEST(TagBreakTable, TheLookupAnswersWhatTheRowsAnswer) {
    const std::string alphabet = "</PpHhRrBbLlIiTtDdEe1234560 x";
    std::string text;
    int hits = 0;
    auto visit = [&](auto&& self, size_t depth) -> void {
        unsigned char expected = searchRows(text);
        ASSERT_EQ(lookupTagBreak(text.data(), text.size()), expected) << "\"" << text << "\"";
        if (expected != 0) ++hits;
        if (depth == 4) return;
        for (char byte : alphabet) {
            text.push_back(byte);
            self(self, depth + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
    EXPECT_EQ(hits, 36) << "every row is reached once";
    for (const char* longer : {"<PRE ", "<pre>", "</TD ", "</h6x", "<BR/", "<br /", "<P a"}) {
        EXPECT_EQ(lookupTagBreak(longer, std::strlen(longer)), 0) << longer;
    }
}

}  // namespace
