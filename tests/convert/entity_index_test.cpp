/*
 * Holds EntityIndex to the answers of lookupEntity, the row-by-row search, which serves as the
 * reference. Texts made from every table's keys are put to both, and the bytes they return must be
 * equal, with 0 for a miss. Each text goes to all six tables, not just the one it came from, so
 * most probes also test misses. A small table written by hand then pins repeated keys, keys of
 * about eight bytes and the end row.
 */
#include "convert/entity_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Table {
    const char* name;
    const EntityRow* rows;
};

const Table kTables[] = {
    {"named437", namedEntityTable437},     {"decimal437", decimalEntityTable437},
    {"hex437", hexEntityTable437},         {"named850", namedEntityTable850},
    {"decimal850", decimalEntityTable850}, {"hex850", hexEntityTable850},
};

// Every key of every table, each cut and changed a little: the index must
// answer what the row-by-row search answers, hits and misses alike.
std::vector<std::string> probes() {
    std::vector<std::string> texts = {"&", "&#", "&#X", "", " ", "&#0", "&#X0", "&#256", "&#XFFF"};
    for (const Table& table : kTables) {
        for (const EntityRow* row = table.rows; row->value != 0; ++row) {
            std::string key = row->key;
            texts.push_back(key);
            texts.push_back(key + "x");
            texts.push_back(key.substr(0, key.size() - 1));
            std::string upper = key;
            // Upper case may name another row: "&amp" becomes "&AMP", which has a row of its own.
            // That is why no result is stored with a probe.
            for (char& c : upper) c = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            texts.push_back(upper);
        }
    }
    return texts;
}

TEST(EntityIndex, AnswersWhatTheRowByRowSearchAnswers) {
    std::vector<std::string> texts = probes();
    for (const Table& table : kTables) {
        // The slot count may change how the index is laid out, never what it answers.
        for (size_t slotsPerRow : {4, 8, 1}) {
            EntityIndex index(table.rows, slotsPerRow);
            for (const std::string& text : texts) {
                unsigned char expected = lookupEntity(table.rows, text.c_str());
                EXPECT_EQ(index.find(text), expected)
                    << table.name << " " << slotsPerRow << " " << text;
                // At a buffer's start, with bytes after it that must not count.
                for (char filler : {'\0', ';', 'A', '\xff'}) {
                    // Only text.size() says where the key ends. "&#X" followed by 'A' starts like
                    // the key "&#XA" of the hex tables, yet with length 3 it must miss.
                    std::string buffer = text + std::string(16, filler);
                    EXPECT_EQ(index.findInBuffer(buffer.data(), text.size()), expected)
                        << table.name << " " << slotsPerRow << " " << text << " followed by "
                        << int(filler);
                }
            }
        }
    }
}

TEST(EntityIndex, TheFirstOfTwoEqualKeysDecides) {
    const EntityRow rows[] = {{"&a", 1},        {"&b", 2},        {"&a", 3},
                              {"&longer99", 5}, {"&longer99", 6}, {"&eightby", 7},
                              {"&eightbyt", 8}, {" ", 0},         {"&c", 4}};
    EntityIndex index(rows);
    EXPECT_EQ(index.find("&a"), 1);
    EXPECT_EQ(index.find("&b"), 2);
    EXPECT_EQ(index.find("&longer99"), 5) << "a key of nine bytes";
    EXPECT_EQ(index.find("&eightby"), 7);
    EXPECT_EQ(index.find("&eightbyt"), 8);
    EXPECT_EQ(index.find("&eightb"), 0);
    EXPECT_EQ(index.find(std::string_view("&a\0", 3)), 0) << "the length counts, not a NUL";
    EXPECT_EQ(index.find("&c"), 0) << "rows after the end row are not part of the table";
}

}  // namespace
