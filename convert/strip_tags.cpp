// Tag and comment stripping.
//
// Conventions: the scanner is one pass with no look-ahead beyond the byte in
// hand. Text between markup is copied in runs (memchr to the next '<'); inside
// markup every byte is taken one at a time, or in runs that provably hold no
// byte that could change the state. A tag's text is the '<' and everything up
// to, not including, the first '>'; a comment keeps only "<!--" and its '-'
// and '>' bytes. Both live in the tag buffer and stop growing at
// maxTagLength. Bad input never aborts the stage: an unterminated item is
// finished at the end of the input.
//
// Markup that ends inside the read window is handled there, in place; only
// markup that runs to the window's end is read byte by byte into the tag
// buffer, with the same rules.

#include "convert/strip_tags.h"

#include <algorithm>
#include <cstring>

#include "convert/byte_search.h"
#include "convert/conversion_options.h"
#include "convert/marked_runs.h"
#include "convert/tag_break_table.h"
#include "convert/work_buffer.h"
#include "platform/runtime/stream.h"

namespace {

constexpr char kUnterminatedComment[] = "html comment may not be terminated\n";

struct Streams {
    rt::Stream* input;
    rt::Stream* text;
    rt::Stream* links;
    unsigned char* buffer;
};

// Whether the tag holds "href=" or "HREF=": one scan for the '='.
bool hasLinkAttribute(const unsigned char* tag, size_t length) {
    const unsigned char* end = tag + length;
    for (const unsigned char* p = tag + 4; p < end; ++p) {
        p = static_cast<const unsigned char*>(std::memchr(p, '=', static_cast<size_t>(end - p)));
        if (!p) return false;
        if (std::memcmp(p - 4, "href", 4) == 0 || std::memcmp(p - 4, "HREF", 4) == 0) return true;
    }
    return false;
}

bool equals(const unsigned char* text, size_t length, const char* word) {
    return std::strlen(word) == length && std::memcmp(text, word, length) == 0;
}

// The tag's text is tag[0, length), the '<' included.
void applyTagRules(const Streams& s, const unsigned char* tag, size_t length) {
    if ((AddUrl || MixUrl) && hasLinkAttribute(tag, length)) {
        rt::write(tag, length, s.links);
        rt::fputs(">\n", s.links);
        if (MixUrl) {
            rt::fputc('\n', s.text);
            rt::write(tag, length, s.text);
            rt::fputs(">\n", s.text);
        }
        return;
    }
    if (NoBR && (equals(tag, length, "<BR") || equals(tag, length, "<br"))) return;
    if (NoNL && (equals(tag, length, "<P") || equals(tag, length, "<p"))) {
        rt::fputs("\n\n", s.text);
        return;
    }
    unsigned char writes = lookupTagBreak(reinterpret_cast<const char*>(tag), length);
    if (writes != 0) rt::fputc(writes, s.text);
}

// Copies the bytes up to the next '>' (at most room of them) into to, in one
// run; answers how many.
size_t copyTagRun(rt::Stream* input, unsigned char* to, size_t room) {
    auto bytes = rt::readable(input);
    size_t take = std::min(bytes.size(), room);
    if (take == 0) return 0;
    const void* close = std::memchr(bytes.data(), '>', take);
    size_t run = close ? static_cast<const unsigned char*>(close) - bytes.data() : take;
    std::memcpy(to, bytes.data(), run);
    rt::consume(input, run);
    return run;
}

// The tag text is buffer[0, length) and hand the byte read after it. Scans
// to the closing '>', the end of the input or the length limit.
void scanTag(const Streams& s, size_t length, int hand) {
    unsigned char* buffer = s.buffer;
    for (;;) {
        if (length == maxTagLength) {
            // Cut at the limit: the byte in hand is dropped, even a '>'.
            rt::write(buffer, length, s.text);
            return;
        }
        if (hand == '>') {
            applyTagRules(s, buffer, length);
            return;
        }
        buffer[length++] = static_cast<unsigned char>(hand);
        length += copyTagRun(s.input, buffer + length, maxTagLength - length);
        hand = rt::fgetc(s.input);
        if (rt::feof(s.input)) {
            rt::write(buffer, length, s.text);  // cut by the end of the input
            return;
        }
    }
}

bool endsComment(const unsigned char* kept, size_t count) {
    return count >= 3 && kept[count - 3] == '-' && kept[count - 2] == '-' && kept[count - 1] == '>';
}

// The kept bytes are "<!--" in the buffer. Reads to the "-->" that closes the
// comment, the end of the input or the limit of kept bytes.
void scanComment(const Streams& s) {
    unsigned char* kept = s.buffer;
    size_t count = 4;
    while (!endsComment(kept, count) && !rt::feof(s.input) && count != maxTagLength) {
        auto bytes = rt::readable(s.input);
        size_t skip = 0;
        while (skip < bytes.size() && bytes[skip] != '-' && bytes[skip] != '>') ++skip;
        if (skip == bytes.size()) {
            rt::consume(s.input, skip);
            continue;
        }
        kept[count++] = bytes[skip];
        rt::consume(s.input, skip + 1);
    }
    if (count == maxTagLength || rt::feof(s.input)) rt::fputs(kUnterminatedComment, s.text);
}

// The '<' has been read. Reads the opener ("<", "<!", "<!-", "<!--") and
// hands over to the comment or the tag scan.
void scanMarkup(const Streams& s) {
    unsigned char* stored = s.buffer;
    size_t count = 0;
    stored[count++] = '<';
    int byte = rt::fgetc(s.input);
    if (!rt::feof(s.input)) {
        stored[count++] = static_cast<unsigned char>(byte);
        if (byte == '!') {
            byte = rt::fgetc(s.input);
            if (!rt::feof(s.input)) {
                stored[count++] = static_cast<unsigned char>(byte);
                if (byte == '-') {
                    byte = rt::fgetc(s.input);
                    if (!rt::feof(s.input)) stored[count++] = static_cast<unsigned char>(byte);
                }
            }
        }
    }
    if (rt::feof(s.input)) {
        rt::write(stored, count, s.text);  // a tag cut by the end of the input
        return;
    }
    if (count == 4 && std::memcmp(stored, "<!--", 4) == 0) {
        scanComment(s);
        return;
    }
    scanTag(s, count - 1, stored[count - 1]);
}

// The comment whose "<!--" is at from, inside the window [from, end): its
// kept bytes are followed to the closing "-->" or the limit. Answers the
// bytes it takes, or 0 when the window ends first.
size_t commentInWindow(const Streams& s, const unsigned char* from, const unsigned char* end) {
    size_t count = 4;
    unsigned char kept[3] = {'!', '-', '-'};  // the last three kept bytes
    const unsigned char* p = from + 4;
    while (!(kept[0] == '-' && kept[1] == '-' && kept[2] == '>') && count != maxTagLength) {
        while (p != end && *p != '-' && *p != '>') ++p;
        if (p == end) return 0;
        kept[0] = kept[1];
        kept[1] = kept[2];
        kept[2] = *p++;
        ++count;
    }
    if (count == maxTagLength) rt::fputs(kUnterminatedComment, s.text);
    return static_cast<size_t>(p - from);
}

// The markup whose '<' is at from, inside the window [from, end). Answers
// the bytes it takes, or 0, having written nothing, when the window ends
// before the markup does or the tag reaches the length limit.
size_t markupInWindow(const Streams& s, const unsigned char* from, const unsigned char* end) {
    size_t available = static_cast<size_t>(end - from);
    if (available < 2) return 0;
    if (from[1] == '!') {
        if (available < 4) return 0;
        if (from[2] == '-' && from[3] == '-') return commentInWindow(s, from, end);
    }
    // The first '>' closes the tag; the opener's bytes hold none before it.
    size_t room = std::min(available, maxTagLength);
    const unsigned char* close = findByte(from + 1, from + room, '>');
    if (close == from + room) return 0;
    size_t length = static_cast<size_t>(close - from);
    applyTagRules(s, from, length);
    return length + 1;
}

}  // namespace

void stripTags(rt::Stream* input, rt::Stream* text, rt::Stream* links, unsigned char* tagBuffer) {
    const Streams s{input, text, links, tagBuffer};
    copyMarkedRuns(
        input, text, '<',
        [&](const unsigned char* from, const unsigned char* end) {
            return markupInWindow(s, from, end);
        },
        [&] { scanMarkup(s); });
    rt::fputc(' ', text);
    rt::fclose(input);
    rt::fclose(text);
    rt::fputc(' ', links);
    rt::fclose(links);
}
