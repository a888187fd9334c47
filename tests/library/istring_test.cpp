/*
 * Pins down the string class row by row, mostly at the edges. Positions count from 1, a result of
 * 0 means not found, and a start of 0 is taken as 1 except by lastIndexOf, where nothing lies
 * before it. Each table feeds one loop that builds a fresh IString per row, and results are often
 * compared through bytes() so that embedded NULs count. Calls that edit a string are mostly
 * checked twice, by what they return and by what the object holds afterwards.
 */
#include "platform/library/istring.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The largest position or count there is. Used for both at once, it also shows that adding start
// and count does not wrap around.
constexpr unsigned long kEnd = ULONG_MAX;

// The range from \t to \r covers tab, line feed, vertical tab, form feed and carriage return,
// whatever the locale.
int isBlank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
int isBackSlash(int c) {
    return c == '\\';
}
// Holds only if the byte arrives as 0 to 255. Handed over as a signed char, \xff would be -1 and
// fail the test.
int isHighByte(int c) {
    return c >= 128;
}

TEST(IStringTest, DecimalDigitsOfNumbers) {
    struct Row {
        unsigned long value;
        const char* digits;
    };
    // The last row expects an unsigned long of 64 bits.
    const std::vector<Row> rows = {
        {0, "0"}, {7, "7"}, {4097, "4097"}, {ULONG_MAX, "18446744073709551615"}};
    for (const Row& row : rows) EXPECT_EQ(IString(row.value), row.digits) << row.value;
}

TEST(IStringTest, ConcatenationKeepsEveryByte) {
    IString head("a\0b"s);
    EXPECT_EQ((head + "c").bytes(), "a\0bc"s);
    EXPECT_EQ(("x" + head).bytes(), "xa\0b"s);
    EXPECT_EQ((head + IString()).bytes(), "a\0b"s);
    // The length has to be given, since "\0" taken as a C string would be empty and add nothing.
    head += IString(std::string_view("\0", 1));
    EXPECT_EQ(head.length(), 4u);
    EXPECT_EQ(IString(static_cast<const char*>(nullptr)), "");
}

// One row serves both directions: startPos is the lowest allowed beginning of a match for indexOf
// and the highest for lastIndexOf.
struct SearchRow {
    std::string text;
    std::string pattern;
    unsigned long startPos;
    unsigned long expected;
};

std::string describe(const SearchRow& row) {
    return "\"" + row.text + "\" for \"" + row.pattern + "\" from " + std::to_string(row.startPos);
}

TEST(IStringTest, IndexOfFindsFirstOccurrenceBeginningAtOrAfterStart) {
    const std::vector<SearchRow> rows = {
        {"abcabc", "bc", 1, 2},
        {"abcabc", "bc", 2, 2},
        {"abcabc", "bc", 3, 5},
        {"abcabc", "bc", 6, 0},    // would begin before 6
        {"abcabc", "c", 6, 6},     // last byte
        {"abcabc", "c", 7, 0},     // past the end
        {"abcabc", "c", kEnd, 0},  // far past the end
        {"abcabc", "a", 0, 1},     // 0 counts as 1
        {"abcabc", "abcabcd", 1, 0},
        {"abcabc", "", 1, 0},  // empty pattern is never found
        {"", "", 1, 0},
        {"", "a", 0, 0},
        {"ABC", "b", 1, 0},  // case-sensitive
        {"x.html", ".html", 1, 2},
        {"a\0b"s, "\0"s, 1, 2},  // NUL is an ordinary byte
    };
    for (const SearchRow& row : rows) {
        EXPECT_EQ(IString(row.text).indexOf(IString(row.pattern), row.startPos), row.expected)
            << describe(row);
        // Patterns of one byte go through the overload for a single char as well, which must give
        // the same position.
        if (row.pattern.size() == 1) {
            EXPECT_EQ(IString(row.text).indexOf(row.pattern[0], row.startPos), row.expected)
                << "char " << describe(row);
        }
    }
    EXPECT_EQ(IString("abcabc").indexOf("c"), 3u);
}

// The start limits where a match begins, not where it ends: in "abcabc", "bc" from 5 is found at 5
// although it reaches to 6, and from 4 the answer falls back to 2.
TEST(IStringTest, LastIndexOfFindsLastOccurrenceBeginningAtOrBeforeStart) {
    const std::vector<SearchRow> rows = {
        {"abcabc", "bc", kEnd, 5},
        {"abcabc", "bc", 6, 5},
        {"abcabc", "bc", 5, 5},  // may reach past the start
        {"abcabc", "bc", 4, 2},
        {"abcabc", "bc", 1, 0},
        {"abcabc", "a", 1, 1},
        {"abcabc", "a", 0, 0},    // nothing lies at or before 0
        {"abcabc", "c", 100, 6},  // past the end counts as the last byte
        {"abcabc", "", kEnd, 0},
        {"", "a", kEnd, 0},
        {"E:\\WEB\\PAGE.a\\b", "\\", 16, 14},
        {"E:\\WEB\\PAGE.a\\b", "\\", 11, 7},
        {"PAGE.txt", "\\", 8, 0},
    };
    for (const SearchRow& row : rows) {
        EXPECT_EQ(IString(row.text).lastIndexOf(IString(row.pattern), row.startPos), row.expected)
            << describe(row);
        if (row.pattern.size() == 1) {
            EXPECT_EQ(IString(row.text).lastIndexOf(row.pattern[0], row.startPos), row.expected)
                << "char " << describe(row);
        }
    }
    EXPECT_EQ(IString("a\\b\\c").lastIndexOf('\\'), 4u);
}

// For subString, expected is the part taken; for remove, it is what is left.
struct RangeRow {
    std::string text;
    unsigned long startPos;
    unsigned long count;
    std::string expected;
};

TEST(IStringTest, SubStringTakesTheBytesThatExist) {
    const std::vector<RangeRow> rows = {
        {"abcdef", 1, kEnd, "abcdef"}, {"abcdef", 3, kEnd, "cdef"},
        {"abcdef", 6, kEnd, "f"},      {"abcdef", 7, kEnd, ""},
        {"abcdef", kEnd, kEnd, ""},    {"abcdef", 0, kEnd, "abcdef"},  // 0 counts as 1
        {"abcdef", 0, 2, "ab"},        {"abcdef", 2, 3, "bcd"},
        {"abcdef", 5, 10, "ef"},  // no padding past the end
        {"abcdef", 2, 0, ""},          {"", 1, 1, ""},
    };
    for (const RangeRow& row : rows) {
        EXPECT_EQ(IString(row.text).subString(row.startPos, row.count).bytes(), row.expected)
            << row.text << " " << row.startPos << " " << row.count;
    }
    // Without a count the rest of the string is taken, here the name after the last backslash at
    // position 7.
    EXPECT_EQ(IString("F:\\OUT\\b").subString(8), "b");
}

TEST(IStringTest, RemoveDeletesTheBytesThatExist) {
    const std::vector<RangeRow> rows = {
        {"abcdef", 1, kEnd, ""},
        {"abcdef", 3, kEnd, "ab"},
        {"abcdef", 3, 2, "abef"},
        {"abcdef", 6, 1, "abcde"},
        {"abcdef", 7, 1, "abcdef"},  // past the end changes
                                     // nothing
        {"abcdef", kEnd, kEnd, "abcdef"},
        {"abcdef", 0, 1, "bcdef"},  // 0 counts as 1
        {"abcdef", 5, 100, "abcd"},
        {"abcdef", 2, 0, "abcdef"},
        {"", 1, 1, ""},
    };
    for (const RangeRow& row : rows) {
        IString s(row.text);
        EXPECT_EQ(s.remove(row.startPos, row.count).bytes(), row.expected)
            << row.text << " " << row.startPos << " " << row.count;
        EXPECT_EQ(s.bytes(), row.expected) << "in place";
    }
    IString name(std::string(300, 'x'));
    // Removing from 254 on keeps the first 253 bytes, a way to cut a name to a maximum length.
    EXPECT_EQ(name.remove(254).length(), 253u);
}

TEST(IStringTest, ChangeReplacesEveryOccurrenceOnce) {
    struct Row {
        std::string text;
        std::string pattern;
        std::string replacement;
        std::string expected;
    };
    // The search goes on behind the inserted text. In "aaa" the first two bytes become "b" and the
    // last has no partner, giving "ba"; a pattern contained in its own replacement still comes to
    // an end.
    const std::vector<Row> rows = {
        {"E:\\TEMP\\x.txt", "\\", "", "E:TEMPx.txt"},
        {"a<b>c", "<", " ", "a b>c"},
        {"aaaa", "aa", "b", "bb"},  // left to right, no overlap
        {"aaa", "aa", "b", "ba"},
        {"abab", "ab", "abab", "abababab"},  // inserted text is not searched again
        {"abc", "", "x", "abc"},             // empty pattern changes nothing
        {"abc", "d", "x", "abc"},
        {"", "a", "b", ""},
        {"a b", " ", "_", "a_b"},
        {"x\r\ny", "\r", "", "x\ny"},
        {"AbA", "a", "x", "AbA"},  // case-sensitive
        {"a\0b"s, "\0"s, "-", "a-b"},
    };
    for (const Row& row : rows) {
        IString s(row.text);
        EXPECT_EQ(s.change(row.pattern, row.replacement).bytes(), row.expected) << row.text;
        EXPECT_EQ(s.bytes(), row.expected) << "in place";
    }
}

struct StripRow {
    std::string text;
    std::string expected;
};

TEST(IStringTest, StripRemovesWhiteSpaceAtBothEnds) {
    const std::vector<StripRow> rows = {
        {"  Report  ", "Report"},
        {" \t\n\v\f\rx \t\n\v\f\r", "x"},
        {"a \v\fb", "a \v\fb"},      // inner white space stays
        {"\xa0x\xa0", "\xa0x\xa0"},  // bytes 128-255 are not white space
        {"\0x\0"s, "\0x\0"s},        // NUL is not white space
        {"   ", ""},
        {"", ""},
    };
    for (const StripRow& row : rows) {
        IString s(row.text);
        EXPECT_EQ(s.strip().bytes(), row.expected) << row.text;
        EXPECT_EQ(s.bytes(), row.expected) << "in place";
    }
}

// The first two path rows fit together: stripping blanks lays bare the trailing backslashes, which
// a second strip with isBackSlash then takes. In the other order the blanks would shield them.
TEST(IStringTest, StripByTestWorksOnTheChosenSide) {
    struct Row {
        std::string text;
        StringTest::Predicate predicate;
        StripSide side;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {" txt ", isBlank, StripSide::trailing, " txt"},
        {"D:\\out\\\\\\ \t", isBlank, StripSide::trailing, "D:\\out\\\\\\"},
        {"D:\\out\\\\\\", isBackSlash, StripSide::trailing, "D:\\out"},
        {"D:\\out \\", isBlank, StripSide::trailing, "D:\\out \\"},
        {"\\\\\\", isBackSlash, StripSide::trailing, ""},
        {"\\a\\", isBackSlash, StripSide::leading, "a\\"},
        {"\\a\\", isBackSlash, StripSide::both, "a"},
        {"x\xff\x80", isHighByte, StripSide::trailing, "x"},  // handed as 0-255
        {"x\xff", isBlank, StripSide::trailing, "x\xff"},
        {"", isBlank, StripSide::both, ""},
    };
    for (const Row& row : rows) {
        IString s(row.text);
        EXPECT_EQ(s.strip(StringTest(row.predicate), row.side).bytes(), row.expected) << row.text;
    }
}

TEST(IStringTest, StripByCharacterSetWorksOnTheChosenSide) {
    struct Row {
        std::string text;
        std::string set;
        StripSide side;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"D:\\CFG\\;;", ";", StripSide::trailing, "D:\\CFG\\"},
        {";a;", ";", StripSide::trailing, ";a"},
        {";a;", ";", StripSide::leading, "a;"},
        {";a;", ";", StripSide::both, "a"},
        {"ab-+-+", "+-", StripSide::trailing, "ab"},
        {"ab\0\0"s, "\0"s, StripSide::trailing, "ab"},  // the set may hold NUL
        {"abc", "", StripSide::both, "abc"},
        {";;;", ";", StripSide::trailing, ""},
    };
    for (const Row& row : rows) {
        IString s(row.text);
        // The set goes in as pointer and length, so a NUL can be one of its characters. Their
        // order does not matter: "+-" strips "-+-+" completely.
        s.strip(row.set.data(), static_cast<unsigned long>(row.set.size()), row.side);
        EXPECT_EQ(s.bytes(), row.expected) << row.text;
    }
}

// The removal of an HTML extension from a source name: the four patterns are
// searched from one fixed position, and at most the first one found goes.
IString withoutHtmlExtension(IString name) {
    unsigned long length = name.length();
    if (length < 5) return name;
    // Starts one byte before the place of a five-letter ending: "x.html" has length 6, so the
    // search starts at 1 and finds ".html" at 2.
    unsigned long from = length - 5;
    // ".html" must come before ".htm", or "x.html" would lose four bytes and become "xl".
    for (const char* pattern : {".html", ".htm", ".HTML", ".HTM"}) {
        IString p(pattern);
        // After a removal the search position stays, but at most six bytes lay from there to the
        // end, so at most two remain and no further pattern fits.
        if (unsigned long at = name.indexOf(p, from)) name.remove(at, p.length());
    }
    return name;
}

TEST(IStringTest, SearchAndRemoveFromOneFixedPosition) {
    // Anything in the last six bytes counts, even with text behind it: "index.html~" loses its
    // middle. In "a.html.b" the search starts at 3, past the match at 2, and the name stays whole.
    // Mixed case such as ".Html" matches none of the patterns.
    const std::vector<StripRow> rows = {
        {"E:\\WEB\\PAGE.HTML", "E:\\WEB\\PAGE"},
        {"index.Html", "index.Html"},
        {"page.htm.html", "page.htm"},
        {"x.HTMLX", "xX"},
        {"index.html~", "index~"},
        {"index.htm~1", "index~1"},
        {"a.html.b", "a.html.b"},
        {"a.htm", "a"},  // the start position is 0 here
        {"x.html", "x"},
        {".htm", ".htm"},
    };
    for (const StripRow& row : rows) {
        EXPECT_EQ(withoutHtmlExtension(row.text).bytes(), row.expected) << row.text;
    }
}

}  // namespace
