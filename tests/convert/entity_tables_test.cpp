/*
 * Checks the entity tables of code pages 437 and 850, first their form and then their bytes. The
 * form tests cover row counts, the end row, keys that the scanner can produce, repeated keys and
 * the order of codes; the value tests compare against lists of expected bytes kept here. Walks
 * over a table stop at the first row whose value is 0, so they rely on no earlier row holding 0,
 * which the end row test checks. Named values are largely checked through the decimal table of the
 * same set, so an error there can show up in both tests.
 */
#include "convert/entity_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

// The three tables of one code page. The pointers refer to the program's own arrays, which carry
// no length and end with a row of value 0.
struct EntitySet {
    int codePage;
    const EntityRow* named;
    const EntityRow* decimal;
    const EntityRow* hex;
};

const EntitySet set437{437, namedEntityTable437, decimalEntityTable437, hexEntityTable437};
const EntitySet set850{850, namedEntityTable850, decimalEntityTable850, hexEntityTable850};
const EntitySet* const bothSets[] = {&set437, &set850};

// Searches a set as entity translation does: a numeric entity in its numeric table first, then
// every entity in the named table.
int translate(const EntitySet& set, const std::string& text) {
    if (text.starts_with("&#")) {
        // Only a capital X selects the hex table. "&#xE9" is looked up as decimal, where no key
        // has an 'x', and ends as 0, while "&#XE9" gives 130.
        const EntityRow* numeric = text.size() > 2 && text[2] == 'X' ? set.hex : set.decimal;
        // A value of 0 means no row, so a numeric miss goes on to the named table instead of
        // returning here.
        if (unsigned char value = lookupEntity(numeric, text.c_str())) return value;
    }
    return lookupEntity(set.named, text.c_str());
}

// The keys before the end row.
std::vector<std::string> keysOf(const EntityRow* table) {
    // Keys stay in table order and repeated ones are kept, because the comparison of the two named
    // tables depends on both.
    std::vector<std::string> keys;
    for (const EntityRow* row = table; row->value != 0; ++row) keys.push_back(row->key);
    return keys;
}

// Writes the key as the tables spell it, without a semicolon or leading zeros: 233 gives "&#233".
std::string decimalKey(int code) {
    return "&#" + std::to_string(code);
}

// Writes upper-case digits without padding, as the hex tables do: 233 gives "&#XE9" and 10 gives
// "&#XA". The prefix, eight digits of a 32-bit int and the NUL take 12 of the 16 bytes.
std::string hexKey(int code) {
    char key[16];
    std::snprintf(key, sizeof key, "&#X%X", code);
    return key;
}

// 9, 10, 32-126, 149, 160-255.
std::vector<int> numericCodes() {
    // The codes must stay in ascending order, since the test compares them with the rows by index.
    // They number 2 + 95 + 1 + 96 = 194, the row count of each numeric table.
    std::vector<int> codes = {9, 10};
    for (int code = 32; code <= 126; ++code) codes.push_back(code);
    codes.push_back(149);
    for (int code = 160; code <= 255; ++code) codes.push_back(code);
    return codes;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Lower-case a-f is refused, so a key such as "&#Xe9" would fail the scanner test.
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F');
}
bool isLetterOrDigit(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The form decides both the prefix that a key must have and the alphabet of the bytes after it.
enum class Form { named, decimal, hex };

// Whether the entity scanner can produce key: the prefix of its form, then at least one byte of
// the form's alphabet, no leading zero in a number, and no 'x' or 'X' opening a name.
bool scannerCanProduce(const std::string& key, Form form) {
    const std::string prefix = form == Form::named ? "&" : form == Form::decimal ? "&#" : "&#X";
    // The limit of 7 bytes includes the prefix: "&middot" just fits, and a hex number has room for
    // four digits. Requiring more than the prefix also guarantees that body[0] below exists.
    if (key.size() > 7 || key.size() <= prefix.size() || !key.starts_with(prefix)) return false;
    const std::string body = key.substr(prefix.size());
    if (form == Form::named && (body[0] == 'x' || body[0] == 'X')) return false;
    if (form != Form::named && body[0] == '0') return false;
    // A '#' is in none of the alphabets, so a numeric key that strayed into a named table fails
    // here.
    for (char c : body) {
        bool ok = form == Form::named ? isLetterOrDigit(c)
                  : form == Form::hex ? isHexDigit(c)
                                      : isDigit(c);
        if (!ok) return false;
    }
    return true;
}

// What one table must look like, kept apart from the table so that an added or lost row shows up
// as a difference.
struct TableShape {
    const char* name;
    const EntityRow* table;
    // Does not count the end row, so it is also the index of that row.
    size_t rows;
    Form form;
    // Keys that occur more than once, each listed once and in byte order, because they are
    // compared with keys read from a std::map.
    std::vector<std::string> duplicates;
};

// The named table of 850 has two more rows than that of 437, "&frac34" and a second "&middot". The
// second one is why "&middot" counts as a duplicate only there.
const TableShape tableShapes[] = {
    {"named437", namedEntityTable437, 124, Form::named, {"&reg"}},
    {"decimal437", decimalEntityTable437, 194, Form::decimal, {}},
    {"hex437", hexEntityTable437, 194, Form::hex, {}},
    {"named850", namedEntityTable850, 126, Form::named, {"&middot", "&reg"}},
    {"decimal850", decimalEntityTable850, 194, Form::decimal, {}},
    {"hex850", hexEntityTable850, 194, Form::hex, {}},
};

TEST(EntityTables, EndRowClosesEachTableAfterItsRows) {
    for (const TableShape& shape : tableShapes) {
        SCOPED_TRACE(shape.name);
        for (size_t i = 0; i < shape.rows; ++i) {
            // Stops the test on a null key, since the next line prints the key if its check fails.
            ASSERT_NE(shape.table[i].key, nullptr) << i;
            // A 0 among the rows would end every search and walk early and hide the rows after it.
            EXPECT_NE(shape.table[i].value, 0) << shape.table[i].key;
        }
        EXPECT_STREQ(shape.table[shape.rows].key, " ");
        EXPECT_EQ(shape.table[shape.rows].value, 0);
    }
}

TEST(EntityTables, EveryKeyCanBeProducedByTheScanner) {
    for (const TableShape& shape : tableShapes) {
        SCOPED_TRACE(shape.name);
        for (const std::string& key : keysOf(shape.table)) {
            EXPECT_TRUE(scannerCanProduce(key, shape.form)) << key;
        }
    }
}

TEST(EntityTables, OnlyTheKnownKeysRepeatAndTheirRowsAgree) {
    for (const TableShape& shape : tableShapes) {
        SCOPED_TRACE(shape.name);
        // Collects the values of each key in row order; the map's sorting gives the repeated keys
        // the order that the expected list uses.
        std::map<std::string, std::vector<int>> values;
        for (const EntityRow* row = shape.table; row->value != 0; ++row) {
            values[row->key].push_back(row->value);
        }
        std::vector<std::string> repeated;
        for (const auto& [key, keyValues] : values) {
            if (keyValues.size() == 1) continue;
            repeated.push_back(key);
            // All rows of a repeated key must hold the same byte, so it does not matter which of
            // them a search meets first. Two rows of value 32 are compared with {32, 32}.
            EXPECT_EQ(keyValues, std::vector<int>(keyValues.size(), keyValues[0])) << key;
        }
        EXPECT_EQ(repeated, shape.duplicates);
    }
}

TEST(EntityTables, NumericTablesHoldTheSameCodesInOrder) {
    const std::vector<int> codes = numericCodes();
    // The loop below indexes the tables by this count, so a longer code list must not run past
    // their rows.
    ASSERT_EQ(codes.size(), 194u);
    for (const EntitySet* set : bothSets) {
        SCOPED_TRACE(set->codePage);
        for (size_t i = 0; i < codes.size(); ++i) {
            const int code = codes[i];
            EXPECT_EQ(set->decimal[i].key, decimalKey(code));
            EXPECT_EQ(set->hex[i].key, hexKey(code));
            EXPECT_EQ(set->decimal[i].value, set->hex[i].value) << code;
            // Codes below 127 keep their own number as the byte. From 149 on the byte depends on
            // the code page: 149 itself gives 254, and 162 gives 155 or 189.
            if (code < 127) {
                EXPECT_EQ(set->decimal[i].value, code);
            }
        }
    }
}

TEST(EntityTables, NamedKeysOf850AreThoseOf437WithTwoInserted) {
    std::vector<std::string> expected = keysOf(namedEntityTable437);
    for (auto [after, inserted] : {std::pair{"&excl", "&frac34"}, std::pair{"&micro", "&middot"}}) {
        auto at = std::find(expected.begin(), expected.end(), after);
        // Stops before at + 1 is formed from the end iterator. The position is searched anew for
        // each key, as an insertion may invalidate earlier iterators.
        ASSERT_NE(at, expected.end()) << after;
        expected.insert(at + 1, inserted);
    }
    // Compares order and repeats as well as content, so moving a row in only one of the two tables
    // fails.
    EXPECT_EQ(keysOf(namedEntityTable850), expected);
}

// HTML 4.01 code points of the character names that the tables hold.
const std::map<std::string, int> codePoints = {
    {"&quot", 34},    {"&amp", 38},     {"&lt", 60},      {"&gt", 62},      {"&nbsp", 160},
    {"&iexcl", 161},  {"&cent", 162},   {"&pound", 163},  {"&yen", 165},    {"&brvbar", 166},
    {"&sect", 167},   {"&copy", 169},   {"&laquo", 171},  {"&not", 172},    {"&reg", 174},
    {"&deg", 176},    {"&plusmn", 177}, {"&sup2", 178},   {"&sup3", 179},   {"&micro", 181},
    {"&para", 182},   {"&middot", 183}, {"&sup1", 185},   {"&raquo", 187},  {"&frac14", 188},
    {"&frac12", 189}, {"&frac34", 190}, {"&iquest", 191}, {"&Agrave", 192}, {"&Aacute", 193},
    {"&Acirc", 194},  {"&Atilde", 195}, {"&Auml", 196},   {"&Aring", 197},  {"&AElig", 198},
    {"&Ccedil", 199}, {"&Egrave", 200}, {"&Eacute", 201}, {"&Ecirc", 202},  {"&Euml", 203},
    {"&Igrave", 204}, {"&Iacute", 205}, {"&Icirc", 206},  {"&Iuml", 207},   {"&ETH", 208},
    {"&Ntilde", 209}, {"&Ograve", 210}, {"&Oacute", 211}, {"&Ocirc", 212},  {"&Otilde", 213},
    {"&Ouml", 214},   {"&Oslash", 216}, {"&Ugrave", 217}, {"&Uacute", 218}, {"&Ucirc", 219},
    {"&Uuml", 220},   {"&Yacute", 221}, {"&THORN", 222},  {"&szlig", 223},  {"&agrave", 224},
    {"&aacute", 225}, {"&acirc", 226},  {"&atilde", 227}, {"&auml", 228},   {"&aring", 229},
    {"&aelig", 230},  {"&ccedil", 231}, {"&egrave", 232}, {"&eacute", 233}, {"&ecirc", 234},
    {"&euml", 235},   {"&igrave", 236}, {"&iacute", 237}, {"&icirc", 238},  {"&iuml", 239},
    {"&eth", 240},    {"&ntilde", 241}, {"&ograve", 242}, {"&oacute", 243}, {"&ocirc", 244},
    {"&otilde", 245}, {"&ouml", 246},   {"&oslash", 248}, {"&ugrave", 249}, {"&uacute", 250},
    {"&ucirc", 251},  {"&uuml", 252},   {"&yacute", 253}, {"&thorn", 254},  {"&yuml", 255},
};

// A name whose expected byte is written out. A name may have one entry per code page, as "&Yuml"
// has with 152 for 437 and 89 for 850.
struct FixedName {
    const char* key;
    int codePage;  // 0: both sets
    int value;
};

// Names whose byte is not that of their code point's numeric row.
const FixedName fixedNames[] = {
    {"&tab", 0, 9},     {"&TAB", 0, 9},        {"&AMP", 0, 38},      {"&apos", 0, 39},
    {"&LT", 0, 60},     {"&GT", 0, 62},        {"&QUOT", 0, 34},     {"&verbar", 0, 124},
    {"&dollar", 0, 36}, {"&half", 0, 171},     {"&colon", 0, 58},    {"&comma", 0, 44},
    {"&commat", 0, 64}, {"&equals", 0, 61},    {"&excl", 0, 33},     {"&hyphen", 0, 45},
    {"&lpar", 0, 40},   {"&lsqb", 0, 91},      {"&percnt", 0, 37},   {"&period", 0, 46},
    {"&plus", 0, 43},   {"&quest", 0, 63},     {"&rpar", 0, 41},     {"&rsqb", 0, 93},
    {"&semi", 0, 59},   {"&ast", 0, 42},       {"&emsp", 0, 32},     {"&ensp", 0, 32},
    {"&shy", 0, 254},   {"&mdash", 0, 196},    {"&ndash", 0, 45},    {"&tilde", 0, 126},
    {"&trade", 0, 32},  {"&THORN", 437, 84},   {"&thorn", 437, 116}, {"&Yuml", 437, 152},
    {"&Yuml", 850, 89}, {"&brvbar", 850, 124},
};

TEST(EntityTables, NamedValuesFollowTheirCodePointOrAreFixed) {
    for (const EntitySet* set : bothSets) {
        SCOPED_TRACE(set->codePage);
        for (const std::string& key : keysOf(set->named)) {
            // An entry for one code page leaves the other to the code point rule. "&brvbar" is
            // fixed at 124 for 850 only; in 437 it goes through code 166, whose decimal row gives
            // 124 as well.
            auto fixed = std::find_if(std::begin(fixedNames), std::end(fixedNames), [&](auto& f) {
                return key == f.key && (f.codePage == 0 || f.codePage == set->codePage);
            });
            const int value = lookupEntity(set->named, key.c_str());
            if (fixed != std::end(fixedNames)) {
                EXPECT_EQ(value, fixed->value) << key;
                continue;
            }
            auto codePoint = codePoints.find(key);
            // A name in neither list fails and ends the test, so a name added to a table needs an
            // entry in codePoints or fixedNames.
            ASSERT_NE(codePoint, codePoints.end()) << key;
            // For "&eacute" the code point is 233, so the named row must hold what "&#233" gives,
            // 130 in both sets.
            EXPECT_EQ(value, lookupEntity(set->decimal, decimalKey(codePoint->second).c_str()))
                << key;
        }
    }
}

// One text, without its semicolon, and the byte that translate must return for it in each set.
struct Translation {
    const char* text;
    int value437;  // 0: no row
    int value850;
};

// A name and the number of its code point are separate rows and may differ: "&shy" gives 254 but
// "&#173" gives 45, and in 437 "&frac34" has no row while "&#190" gives 32. The texts expected to
// give 0 include codes just outside the ranges, leading zeros, the wrong case and bare prefixes.
const Translation translations[] = {
    {"&#161", 173, 173},   {"&#XA1", 173, 173},   {"&iexcl", 173, 173},  {"&#191", 168, 168},
    {"&#XBF", 168, 168},   {"&iquest", 168, 168}, {"&cent", 155, 189},   {"&#162", 155, 189},
    {"&oslash", 237, 155}, {"&shy", 254, 254},    {"&#173", 45, 45},     {"&#XAD", 45, 45},
    {"&THORN", 84, 232},   {"&thorn", 116, 231},  {"&#222", 32, 232},    {"&#254", 32, 231},
    {"&brvbar", 124, 124}, {"&#166", 124, 221},   {"&copy", 32, 184},    {"&#169", 32, 184},
    {"&#XA9", 32, 184},    {"&Egrave", 138, 212}, {"&Yuml", 152, 89},    {"&yuml", 152, 152},
    {"&frac34", 0, 243},   {"&#190", 32, 243},    {"&eacute", 130, 130}, {"&#XE9", 130, 130},
    {"&amp", 38, 38},      {"&AMP", 38, 38},      {"&Amp", 0, 0},        {"&reg", 32, 169},
    {"&middot", 250, 250}, {"&half", 171, 171},   {"&#149", 254, 254},   {"&#X95", 254, 254},
    {"&#9", 9, 9},         {"&#X9", 9, 9},        {"&#10", 10, 10},      {"&#XA", 10, 10},
    {"&#11", 0, 0},        {"&#XB", 0, 0},        {"&#13", 0, 0},        {"&#XD", 0, 0},
    {"&#128", 0, 0},       {"&#X80", 0, 0},       {"&#159", 0, 0},       {"&#256", 0, 0},
    {"&#X100", 0, 0},      {"&#0", 0, 0},         {"&#", 0, 0},          {"&#X", 0, 0},
    {"&#0233", 0, 0},      {"&#xE9", 0, 0},       {"&#Xe9", 0, 0},       {"&#X0E9", 0, 0},
    {"&", 0, 0},           {" ", 0, 0},
};

TEST(EntityTables, TranslationsOfEdgeCases) {
    for (const Translation& t : translations) {
        EXPECT_EQ(translate(set437, t.text), t.value437) << t.text;
        EXPECT_EQ(translate(set850, t.text), t.value850) << t.text;
    }
}

// The bytes expected for one code, whether it is written in decimal or in hex.
struct CodeValues {
    int code;
    int value437;
    int value850;
};

// Codes 160-255 as iconv -f ISO-8859-1 -t IBM437 and -t IBM850 give them.
const CodeValues latin1Sample[] = {
    {161, 173, 173}, {162, 155, 189}, {163, 156, 156}, {165, 157, 190}, {170, 166, 166},
    {171, 174, 174}, {172, 170, 170}, {176, 248, 248}, {177, 241, 241}, {181, 230, 230},
    {183, 250, 250}, {187, 175, 175}, {188, 172, 172}, {189, 171, 171}, {191, 168, 168},
    {196, 142, 142}, {197, 143, 143}, {198, 146, 146}, {199, 128, 128}, {201, 144, 144},
    {209, 165, 165}, {214, 153, 153}, {220, 154, 154}, {223, 225, 225}, {224, 133, 133},
    {225, 160, 160}, {233, 130, 130}, {241, 164, 164}, {247, 246, 246}, {252, 129, 129},
    {255, 152, 152},
};

// Codes that code page 437 lacks, with its look-alike beside iconv's byte for 850, then codes
// for which neither code page's byte is used.
const CodeValues latin1Replaced[] = {
    {164, 32, 207},  {174, 32, 169}, {180, 39, 239},  {192, 133, 183}, {208, 68, 209},
    {215, 120, 158}, {216, 79, 157}, {240, 235, 208}, {248, 237, 155}, {160, 32, 32},
    {167, 21, 21},   {173, 45, 45},  {182, 20, 20},   {184, 32, 32},
};

TEST(EntityTables, Latin1RowsMatchTheCodePages) {
    using Sample = std::span<const CodeValues>;
    // The two arrays differ in length and so in type; spans let one loop take both.
    for (Sample sample : {Sample(latin1Sample), Sample(latin1Replaced)}) {
        for (const CodeValues& row : sample) {
            for (const std::string& key : {decimalKey(row.code), hexKey(row.code)}) {
                EXPECT_EQ(translate(set437, key), row.value437) << key;
                EXPECT_EQ(translate(set850, key), row.value850) << key;
            }
        }
    }
}

// A key equal to the text matches, a prefix or a case variant does not; nothing at or beyond the
// end row is compared.
TEST(LookupEntity, FirstEqualKeyWinsAndTheEndRowStops) {
    // The second "&a" and the "&c" after the end row are there to be missed: 3 or 4 as an answer
    // would mean that the search went too far.
    const EntityRow table[] = {{"&a", 1}, {"&ab", 2}, {"&a", 3}, {" ", 0}, {"&c", 4}};
    const std::pair<const char*, int> cases[] = {
        {"&a", 1}, {"&ab", 2}, {"&A", 0}, {"&", 0}, {"&abc", 0}, {"&c", 0}, {" ", 0},
    };
    for (auto [text, value] : cases) EXPECT_EQ(lookupEntity(table, text), value) << text;
}

}  // namespace
