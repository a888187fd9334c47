/*
 * Runs the tag-stripping stage alone over tables of small inputs and compares its two outputs, the
 * text and the list of link tags. The strip helper sets the global options, runs the stage on
 * fresh memory files and resets the options. Each table row runs twice, once by itself and once
 * shifted to many offsets, so that the result cannot depend on where markup falls in the stage's
 * buffers. The last tests probe the length limit for tags and comments from both sides.
 */
#include "convert/strip_tags.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "convert/conversion_options.h"
#include "convert/work_buffer.h"
#include "platform/runtime/stream.h"
#include "tests/convert/stage_harness.h"

namespace {

struct Options {
    int noNL = 0, noBR = 0, addUrl = 0, mixUrl = 0;
};

struct Stripped {
    std::string text;   // without the space that ends it
    std::string links;  // without the space that ends it
};

// Runs the stage with the option flags set, and checks that each output ends
// with its single space.
Stripped strip(const std::string& input, Options options = {}) {
    NoNL = options.noNL;
    NoBR = options.noBR;
    AddUrl = options.addUrl;
    MixUrl = options.mixUrl;
    std::string inName = freshMemoryName("tags-in");
    std::string textName = freshMemoryName("tags-text");
    std::string linkName = freshMemoryName("tags-links");
    writeMemoryFile(inName, input);
    // The caller supplies the stage's working memory, so it only has to live until the call
    // returns.
    unsigned char buffer[kTagBufferSize];
    // No handle to the three streams is kept here, so closing them is left to the stage; the
    // outputs are read back right after it.
    stripTags(rt::fopen(inName.c_str(), "rb type=memory"),
              rt::fopen(textName.c_str(), "w type=memory"),
              rt::fopen(linkName.c_str(), "w type=memory"), buffer);
    // The flags are shared by the whole program, so they are cleared before another test can see
    // them.
    NoNL = NoBR = AddUrl = MixUrl = 0;
    Stripped result{memoryFileBytes(textName), memoryFileBytes(linkName)};
    EXPECT_EQ(result.text.back(), ' ');
    EXPECT_EQ(result.links.back(), ' ');
    // Taken off after the check, so the rows need not repeat the space.
    result.text.pop_back();
    result.links.pop_back();
    return result;
}

// The defaults suit a row without options and without links, so most markup rows give just the
// name, the input and the text.
struct Case {
    const char* name;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
    std::string input;
    std::string text;
    Options options = {};
    std::string links = "";
    bool cutByEnd = false;  // the input ends inside markup
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class StripTags : public ::testing::TestWithParam<Case> {};

TEST_P(StripTags, TextAndLinks) {
    const Case& c = GetParam();
    Stripped out = strip(c.input, c.options);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.links, c.links);
}

// The same with text before it, at every place of the first blocks of 64
// bytes and around the end of the first 4 KiB window and write room, and
// text after it unless the input's end cuts it: handled at once in the
// window, byte by byte from the stream, or in the window with too little
// room to write at once, it comes out the same.
TEST_P(StripTags, TextAndLinksAtEveryPlace) {
    const Case& c = GetParam();
    // Dots after an unfinished tag or comment would become part of it and change the expected
    // text, so such rows end where their input ends.
    const std::string after = c.cutByEnd ? "" : std::string(200, '.');
    std::vector<size_t> offsets;
    for (size_t offset = 0; offset < 200; ++offset) offsets.push_back(offset);
    // Covers 3856 to 4111. Together with 0 to 199 that makes 456 runs for each row.
    for (size_t offset = 4096 - 240; offset < 4096 + 16; ++offset) offsets.push_back(offset);
    for (size_t offset : offsets) {
        // Dots are plain text to the stage and pass unchanged, so the expected text is the row's
        // own between the same dots.
        const std::string before(offset, '.');
        Stripped out = strip(before + c.input + after, c.options);
        EXPECT_EQ(out.text, before + c.text + after) << "after " << offset << " bytes";
        EXPECT_EQ(out.links, c.links) << "after " << offset << " bytes";
    }
}

const std::string kMessage = "html comment may not be terminated\n";
const std::string kLongRun(300, 'r');

// A tag runs from '<' to the next '>', and a second '<' on the way belongs to it. One that the end
// of input cuts off comes out as text. Inside a comment other bytes than dashes and '>' do not
// count, so the first '>' closes it: "<!-- <b>x</b> -->" ends at the '>' of "<b>", "x" is text,
// "</b>" is a tag and " -->" is text again. A comment that never closes is replaced by the
// message.
INSTANTIATE_TEST_SUITE_P(
    Markup, StripTags,
    ::testing::Values(
        Case{"empty", "", ""}, Case{"gt_outside_a_tag_is_text", "a > b", "a > b"},
        Case{"stray_lt_runs_to_next_gt", "x < y > z", "x  z"}, Case{"empty_tag", "a<>b", "ab"},
        Case{"doctype_is_a_tag", "<!DOCTYPE html>x", "x"},
        Case{"bang_dash_other_is_a_tag", "<!-x>y", "y"},
        Case{"shortest_comments", "a<!-->b<!--->c", "abc"},
        Case{"comment_closes_at_first_dash_dash_gt", "<!-- <b>x</b> -->", "x -->"},
        Case{"dashes_before_a_gt_close_early", "a<!-- - -- > --->b", "a --->b"},
        Case{"comment_with_inner_dashes", "a<!-- x-y -- z --->b", "ab"},
        Case{"unterminated_comment", "abc<!-- never closed", "abc" + kMessage, {}, "", true},
        Case{"lt_at_end", "a<", "a<", {}, "", true},
        Case{"bang_at_end", "a<!", "a<!", {}, "", true},
        Case{"bang_dash_at_end", "a<!-", "a<!-", {}, "", true},
        Case{"opener_at_end", "a<!--", "a" + kMessage, {}, "", true},
        Case{"tag_cut_by_end", "x<b", "x<b", {}, "", true},
        Case{"tag_with_newline_cut_by_end", "x<b\r\nc", "x<b\r\nc", {}, "", true},
        Case{"lt_inside_a_tag", "<a <b>c", "c"},
        Case{"script_text_stays", "<script>var a = 1;</script>", "var a = 1;"},
        Case{"high_and_control_bytes_are_text", "\xff\x01\x1a<b>\x80", "\xff\x01\x1a\x80"},
        Case{"tags_side_by_side", "<b><i>x</i></b><<>>y<>", "x>y"},
        Case{"tag_across_a_block", "a<" + std::string(70, 'x') + ">b", "ab"},
        Case{"tag_across_two_blocks", "a<" + std::string(140, 'x') + ">b<br>", "ab\n"},
        Case{"tag_longer_than_many_blocks", "a<" + std::string(1100, 'x') + ">b<br>", "ab\n"},
        Case{"lt_inside_a_long_tag", "<" + std::string(60, 'x') + "<" + std::string(60, 'y') + ">z",
             "z"},
        Case{"long_runs_between_tags", kLongRun + "<b>" + kLongRun + "<br>" + kLongRun,
             kLongRun + kLongRun + "\n" + kLongRun},
        Case{"comment_between_tags", "<b>a<!-- p -- x -->b<p>c", "ab\nc"},
        Case{"gt_runs_and_tags", ">>a<b>>c<i>", ">>a>c"}),
    caseName);

// A tag breaks only if its whole text matches, in all capitals or all small letters. So "<BR>" and
// "<br>" break, but "<Br>", "<br/>" and "<BR CLEAR=ALL>" vanish without a trace. Headings break
// where they close: "<H1>" writes nothing and the six closing tags write six line ends. <PRE> is
// the reverse. noBR silences <br>, and noNL doubles the break of <p>.
INSTANTIATE_TEST_SUITE_P(
    Breaks, StripTags,
    ::testing::Values(
        Case{"br", "a<BR>b<br>c", "a\nb\nc"},
        Case{"br_with_nobr", "a<BR>b<br>c", "abc", {.noBR = 1}},
        Case{"br_variants_never_break", "<br/><br /><BR CLEAR=ALL><Br>", ""},
        Case{"br_variants_with_nobr", "<br/><br /><BR CLEAR=ALL><Br>", "", {.noBR = 1}},
        Case{"p", "<P>a<p>", "\na\n"}, Case{"p_with_nonl", "<P>a<p>", "\n\na\n\n", {.noNL = 1}},
        Case{"p_attributes_and_close", "<P ALIGN=CENTER></P>", ""},
        Case{"p_attributes_with_nonl", "<P ALIGN=CENTER></P>", "", {.noNL = 1}},
        Case{"table_cells", "</TD></TR><TD><TR></td></tr><td><tr>", "  \n\n  \n\n"},
        Case{"headings", "<H1>t</H1></h2></H3></h4></H5></h6>", "t\n\n\n\n\n\n"},
        Case{"pre", "<PRE>x</PRE><pre>", "\nx\n"},
        Case{"list_and_rules", "<LI><li><DT><dt><DD><dd><HR><hr><LH><lh>", std::string(10, '\n')},
        Case{"mixed_case_never_matches", "<Li><Td></Tr><Pre>", ""}),
    caseName);

// A link is a tag with "href=" or "HREF=" anywhere after its '<'; "Href=" and "href =" do not
// count. The record is the whole tag as it stood, with its entities and line ends, plus "\n".
// mixUrl also puts the tag into the text on a line of its own, so "<a href=x>y" gives "\n<a
// href=x>\ny". A tag with both spellings is recorded once.
INSTANTIATE_TEST_SUITE_P(
    Links, StripTags,
    ::testing::Values(
        Case{"no_options_no_record", "<a href=x>y</a>", "y"},
        Case{"addurl_records_only", "<a href=x>y</a>", "y", {.addUrl = 1}, "<a href=x>\n"},
        Case{"mixurl_records_and_copies",
             "<a href=x>y</a>",
             "\n<a href=x>\ny",
             {.mixUrl = 1},
             "<a href=x>\n"},
        Case{"both", "<a href=x>y", "\n<a href=x>\ny", {.addUrl = 1, .mixUrl = 1}, "<a href=x>\n"},
        Case{"capital_href", "<A HREF=x>", "", {.addUrl = 1}, "<A HREF=x>\n"},
        Case{"mixed_case_href_is_no_link", "<a Href=x><a href =x>", "", {.addUrl = 1}},
        Case{
            "both_forms_one_record", "<a href=x HREF=y>", "", {.addUrl = 1}, "<a href=x HREF=y>\n"},
        Case{"stylesheet_link",
             "<link rel=s href=s.css>",
             "",
             {.addUrl = 1},
             "<link rel=s href=s.css>\n"},
        Case{"record_keeps_line_ends", "<a\r\nhref=x>", "", {.addUrl = 1}, "<a\r\nhref=x>\n"},
        Case{"cut_tag_is_never_collected", "<a href=x", "<a href=x", {.addUrl = 1}, "", true},
        Case{"entity_in_record_stays",
             "<a href=\"?a=1&amp;b\">",
             "",
             {.addUrl = 1},
             "<a href=\"?a=1&amp;b\">\n"},
        Case{"link_tag_is_no_break", "<br href=x>", "", {.addUrl = 1}, "<br href=x>\n"},
        Case{"comment_is_never_collected", "<!-- <a href=x> -->y", " -->y", {.addUrl = 1}},
        Case{"href_after_the_tag_is_no_link", "<abcd>href=y", "href=y", {.addUrl = 1}},
        Case{"href_right_after_the_lt", "<href=x><ref=y>", "", {.addUrl = 1}, "<href=x>\n"},
        Case{"href_far_into_a_tag",
             "<a " + std::string(40, 'x') + " href=x>",
             "",
             {.addUrl = 1},
             "<a " + std::string(40, 'x') + " href=x>\n"},
        Case{"equals_before_a_late_href",
             "<a a=1 b=2 c=3 d=4 e=5 HREF=z>",
             "",
             {.addUrl = 1},
             "<a a=1 b=2 c=3 d=4 e=5 HREF=z>\n"},
        Case{"links_among_tags",
             "<b><a href=x>y</a></b><br>",
             "\n<a href=x>\ny\n",
             {.noBR = 0, .mixUrl = 1},
             "<a href=x>\n"}),
    caseName);

// The '<' counts towards the length but the closing '>' is not part of it, so this is the longest
// text still treated as a tag.
TEST(StripTagsLimits, TagTextOfOneLessThanTheLimitIsATag) {
    std::string tag = "<" + std::string(maxTagLength - 2, 'x');
    ASSERT_EQ(tag.size(), maxTagLength - 1);
    EXPECT_EQ(strip(tag + ">after").text, "after");
}

// At the limit the collected bytes are written as text and the byte after them is lost, whether it
// is '>' or 'y'. Then normal reading resumes: "<b>" is stripped again and the last '>' is text.
TEST(StripTagsLimits, TagTextAtTheLimitIsTextAndTheNextByteIsDropped) {
    std::string tag = "<" + std::string(maxTagLength - 1, 'x');
    ASSERT_EQ(tag.size(), maxTagLength);
    for (const char* next : {">", "y"}) {
        EXPECT_EQ(strip(tag + next + "<b>z>").text, tag + "z>") << "next byte " << next;
    }
}

// Here no byte follows, so nothing is dropped and the whole text comes out.
TEST(StripTagsLimits, TagAtTheLimitCutByTheEnd) {
    std::string tag = "<" + std::string(maxTagLength - 1, 'x');
    EXPECT_EQ(strip(tag).text, tag);
}

TEST(StripTagsLimits, CommentStopsAtTheLimitOfKeptBytes) {
    // "<!--" and 10226 kept dashes reach the limit; what follows is ordinary input.
    std::string body;
    // The 'x' bytes do not count, so the comment is about twice as long as the limit before it is
    // given up.
    for (size_t i = 0; i < maxTagLength - 4; ++i) body += "x-";
    std::string out = strip("a<!--" + body + "<b>c").text;
    EXPECT_EQ(out, "a" + kMessage + "c") << "output of " << out.size() << " bytes";
}

// The limit wins over the closing: 4 bytes of "<!--", 10225 dashes and the '>' make 10230, and the
// message is written although the comment just ended.
TEST(StripTagsLimits, MessageEvenWhenTheLastKeptByteClosesTheComment) {
    // Dashes only, then the '>' of "-->" as the 10230th kept byte.
    std::string dashes(maxTagLength - 5, '-');
    EXPECT_EQ(strip("<!--" + dashes + ">tail").text, kMessage + "tail");
}

// One dash fewer makes 10229 kept bytes, so the comment closes normally and leaves no message.
TEST(StripTagsLimits, CommentOneShortOfTheLimitCloses) {
    std::string dashes(maxTagLength - 6, '-');
    EXPECT_EQ(strip("<!--" + dashes + ">tail").text, "tail");
}

}  // namespace
