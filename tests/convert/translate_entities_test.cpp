/*
 * Table-driven tests that run entity translation over whole streams and compare the bytes that
 * come out. Each row is fed through translate(), which runs the stage with its own scratch buffer
 * and a chosen code page and takes off the closing LF. The same rows run twice, once alone and
 * once shifted through many offsets, so a result may not depend on where an entity falls in the
 * input. The last two tests check how the code page is found, from the process setting and from a
 * codeset name.
 */
#include "convert/translate_entities.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "convert/work_buffer.h"
#include "platform/system/code_page.h"
#include "tests/convert/stage_harness.h"

namespace {

// The stage's output without the LF it always ends with.
std::string translate(const std::string& input, int codePage = 437) {
    unsigned char buffer[kTagBufferSize];
    std::string out = runStage(
        input, [&](rt::Stream* in, rt::Stream* o) { translateEntities(in, o, codePage, buffer); });
    EXPECT_EQ(out.back(), '\n');
    out.pop_back();
    return out;
}

struct Case {
    const char* name;
    // googletest finds this by argument lookup and prints the row's name in failures instead of
    // its raw bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
    std::string input;
    std::string expected;
    // Rows give a code page only where the result depends on it.
    int codePage = 437;
};

// googletest accepts only letters, digits and underscores here, and each name must be unique
// within its suite.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class TranslateEntities : public ::testing::TestWithParam<Case> {};

TEST_P(TranslateEntities, Output) {
    EXPECT_EQ(translate(GetParam().input, GetParam().codePage), GetParam().expected);
}

// The same with text around it, at every place of a 64-byte block, and
// before, across and after the end of the first 4 KiB window and write room:
// parsed at once in the window, byte by byte from the stream, or in the
// window with too little room to write at once, it comes out the same.
TEST_P(TranslateEntities, OutputAtEveryPlace) {
    // Rows that end in mid-entity now meet a dot instead of the end of input: "&amp" becomes
    // "&amp." and must give "&.".
    const std::string after(100, '.');
    std::vector<size_t> offsets;
    // 0 to 69 puts the ampersand at each position of a 64-byte block and a few bytes into the
    // next.
    for (size_t offset = 0; offset < 70; ++offset) offsets.push_back(offset);
    // 4016 to 4111: the longest row has 18 bytes, so the first offsets end it before byte 4096,
    // the middle ones split it there and the last ones start it after.
    for (size_t offset = 4096 - 80; offset < 4096 + 16; ++offset) offsets.push_back(offset);
    for (size_t offset : offsets) {
        const std::string before(offset, '.');
        EXPECT_EQ(translate(before + GetParam().input + after, GetParam().codePage),
                  before + GetParam().expected + after)
            << "after " << offset << " bytes";
    }
}

// Leading zeros are dropped even when no translation follows, so "&#0;" gives "&#;". Hex letters
// are upper-cased only within the first ten bytes counted from the ampersand without those zeros:
// "&#x00abcdefabcdef;" fills them with "&#XABCDEFA" and leaves "bcdef" as it is.
INSTANTIATE_TEST_SUITE_P(
    Forms, TranslateEntities,
    ::testing::Values(
        Case{"named", "&amp;", "&"}, Case{"named_without_semicolon", "&amp x", "& x"},
        Case{"named_at_end", "&amp", "&"}, Case{"decimal", "&#65;", "A"},
        Case{"decimal_leading_zero", "&#065;", "A"},
        Case{"many_zeros_do_not_count", "&#00000000065;", "A"}, Case{"hex_lower_x", "&#x41;", "A"},
        Case{"hex_upper_x", "&#X41;", "A"}, Case{"hex_zero_without_semicolon", "&#x041 ", "A "},
        Case{"hex_digits_upper_cased", "&#x4a;", "J"}, Case{"zero_only", "&#0;", "&#;"},
        Case{"hex_empty", "&#x;", "&#X;"}, Case{"hex_zeros", "&#x00;", "&#X;"},
        Case{"case_variant_without_row", "&Amp;", "&Amp;"}, Case{"upper_case_row", "&AMP;", "&"},
        Case{"prefix_is_no_match", "&#65abc;", "&#65abc;"},
        Case{"long_name_unchanged", "&abcdefghijk;", "&abcdefghijk;"},
        Case{"long_number_unchanged", "&#1234567890;", "&#1234567890;"},
        Case{"long_hex_normalised", "&#x1f600;", "&#X1F600;"},
        Case{"long_hex_normalised_past_the_limit", "&#x00abcdefabcdef;", "&#XABCDEFAbcdef;"},
        Case{"eight_bytes_without_row", "&abcdefg;", "&abcdefg;"},
        Case{"nine_bytes_without_row", "&abcdefgh;", "&abcdefgh;"},
        Case{"semicolon_after_the_limit", "&#xAbCdEf1;x", "&#XABCDEF1;x"},
        Case{"letters_past_the_limit_keep_their_case", "&#x1234567ab;", "&#X1234567ab;"},
        Case{"double_amp", "&&", "&&"}, Case{"amp_semicolon", "&;", "&;"},
        Case{"amp_space", "& ", "& "}, Case{"lone_amp_at_end", "&", "&"},
        Case{"not_entities", "AT&T; x=1&y=2", "AT&T; x=1&y=2"},
        Case{"never_translated_twice", "&#38;amp;", "&amp;"},
        Case{"x_starts_a_name_after_a_number", "&#65;&xi;", "A&xi;"},
        Case{"lt_gt", "&lt;b&gt;", "<b>"}, Case{"tab_and_lf", "&#9;&#10;", "\t\n"},
        Case{"cr_has_no_row", "&#13;", "&#13;"},
        Case{"high_byte_ends_an_entity", "&amp\xe9", "&\xe9"},
        Case{"high_bytes_pass", "\x80\xff", "\x80\xff"},
        Case{"terminator_amp_starts_next", "&lt&gt", "<>"}, Case{"hash_at_end", "&#", "&#"},
        Case{"hex_x_at_end", "&#x", "&#X"}, Case{"empty", "", ""}),
    caseName);

// 169 is 0xA9, so the three spellings of one character must agree. Code page 1208 has no column of
// its own here and gives the 437 result.
INSTANTIATE_TEST_SUITE_P(
    CodePages, TranslateEntities,
    ::testing::Values(Case{"copy_437", "&copy;&#169;&#xA9;", "   ", 437},
                      Case{"copy_other_code_page_uses_437", "&copy;", " ", 1208},
                      Case{"copy_850", "&copy;&#169;&#xA9;", "\xb8\xb8\xb8", 850},
                      Case{"eacute_both", "&eacute;&#233;", "\x82\x82", 850},
                      Case{"cent_437", "&cent;", "\x9b", 437},
                      Case{"cent_850", "&cent;", "\xbd", 850}),
    caseName);

TEST(CurrentCodePage, FollowsTheProcessCodePage) {
    DosSetProcessCp(850);
    EXPECT_EQ(currentCodePage(), 850);
    DosSetProcessCp(437);
    EXPECT_EQ(currentCodePage(), 437);
    // The code page belongs to the whole process, so 437 must not stay set for tests that run
    // later.
    DosSetProcessCp(0);
}

TEST(CurrentCodePage, CodesetNames) {
    // Different spellings of a codeset lead to one number, and an unknown name answers 0.
    struct Row {
        const char* codeset;
        unsigned long codePage;
    } rows[] = {{"UTF-8", 1208}, {"utf8", 1208},          {"IBM850", 850},     {"CP850", 850},
                {"IBM437", 437}, {"ANSI_X3.4-1968", 367}, {"ISO-8859-1", 819}, {"no-such-set", 0}};
    for (const Row& row : rows)
        EXPECT_EQ(codePageOfCodeset(row.codeset), row.codePage) << row.codeset;
}

}  // namespace
