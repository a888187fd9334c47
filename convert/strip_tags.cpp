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

#include "convert/strip_tags.h"

#include <string.h>
#include <cstring>

#include "convert/conversion_options.h"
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

bool contains(const unsigned char* text, size_t length, const char* word) {
    return memmem(text, length, word, std::strlen(word)) != nullptr;
}

bool equals(const unsigned char* text, size_t length, const char* word) {
    return std::strlen(word) == length && std::memcmp(text, word, length) == 0;
}

void applyTagRules(const Streams& s, size_t length) {
    const unsigned char* tag = s.buffer;
    if ((AddUrl || MixUrl) && (contains(tag, length, "href=") || contains(tag, length, "HREF="))) {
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
            applyTagRules(s, length);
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

}  // namespace

void stripTags(rt::Stream* input, rt::Stream* text, rt::Stream* links, unsigned char* tagBuffer) {
    const Streams s{input, text, links, tagBuffer};
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const void* open = std::memchr(bytes.data(), '<', bytes.size());
        size_t run = open ? static_cast<const unsigned char*>(open) - bytes.data() : bytes.size();
        rt::copyFrom(bytes.data(), run, input, text);
        if (!open) {
            rt::consume(input, run);
            continue;
        }
        rt::consume(input, run + 1);
        scanMarkup(s);
    }
    rt::fputc(' ', text);
    rt::fclose(input);
    rt::fclose(text);
    rt::fputc(' ', links);
    rt::fclose(links);
}
