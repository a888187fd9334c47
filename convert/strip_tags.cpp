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
// buffer, with the same rules. Away from the window's end, the '<' and '>'
// bytes are found 64 at a time, and each short tag and the text before it
// are written into the write room at once, the tag's break found by one
// packed key.

#include "convert/strip_tags.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "convert/block_marks.h"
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

// Writes the tag's text, '>' and LF to output: into its write room at once
// when that holds them.
void writeRecord(rt::Stream* output, const unsigned char* tag, size_t length) {
    if (static_cast<size_t>(output->wend - output->wpos) >= length + 2) {
        std::memcpy(output->wpos, tag, length);
        output->wpos[length] = '>';
        output->wpos[length + 1] = '\n';
        output->wpos += length + 2;
        return;
    }
    rt::write(tag, length, output);
    rt::fputs(">\n", output);
}

// The records of a tag with a link attribute.
void writeLinkRecords(const Streams& s, const unsigned char* tag, size_t length) {
    writeRecord(s.links, tag, length);
    if (MixUrl) {
        rt::fputc('\n', s.text);
        writeRecord(s.text, tag, length);
    }
}

// The tag's text is tag[0, length), the '<' included.
void applyTagRules(const Streams& s, const unsigned char* tag, size_t length) {
    if ((AddUrl || MixUrl) && hasLinkAttribute(tag, length)) {
        writeLinkRecords(s, tag, length);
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

#if defined(TAGRINSE_TAGS_AT_ONCE)

// hasLinkAttribute for a tag in the read window [.., end): the '=' bytes
// are found 16 at a time while 16 bytes of the window are there.
bool hasLinkAttributeInWindow(const unsigned char* tag, size_t length, const unsigned char* end) {
    const unsigned char* stop = tag + length;
    const __m128i equals = _mm_set1_epi8('=');
    for (const unsigned char* p = tag + 4; p < stop; p += 16) {
        if (end - p < 16) return hasLinkAttribute(tag, length);
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, equals)));
        if (stop - p < 16) found &= (1u << (stop - p)) - 1;
        for (; found != 0; found &= found - 1) {
            const unsigned char* name = p + __builtin_ctz(found) - 4;
            if (std::memcmp(name, "href", 4) == 0 || std::memcmp(name, "HREF", 4) == 0) return true;
        }
    }
    return false;
}

// What a tag leaves in the text under the stage's options, by packed key:
// the index's rows, "<BR" and "<br" leaving nothing under NoBR, "<P" and
// "<p" two line feeds under NoNL.
struct StageBreaks {
    struct Slot {
        uint32_t key;
        unsigned char count;
        unsigned char bytes[2];
    };
    Slot slots[TagBreakIndex::kSlots];

    StageBreaks() {
        for (int i = 0; i < TagBreakIndex::kSlots; ++i) {
            unsigned char writes = tagBreakIndex.writes[i];
            slots[i] = {tagBreakIndex.keys[i], 1, {writes, 0}};
        }
        if (NoBR) {
            for (const char* row : {"<BR", "<br"}) slot(row) = {slot(row).key, 0, {0, 0}};
        }
        if (NoNL) {
            for (const char* row : {"<P", "<p"}) slot(row) = {slot(row).key, 2, {'\n', '\n'}};
        }
    }

    // The slot of a row of the index.
    Slot& slot(const char* row) {
        unsigned char padded[4] = {};
        std::memcpy(padded, row, std::strlen(row));
        return slots[tagBreakIndex.slotOf(packedTagKey(padded, std::strlen(row)))];
    }

    // Writes what the tag at tag leaves, with four bytes readable there and
    // two of room at to; answers how many.
    size_t write(const unsigned char* tag, size_t length, unsigned char* to) const {
        uint32_t key = packedTagKey(tag, length);
        const Slot& found = slots[tagBreakIndex.slotOf(key)];
        to[0] = found.bytes[0];
        to[1] = found.bytes[1];
        // As arithmetic: hits and misses alternate at random.
        return found.count & (0u - static_cast<unsigned>(found.key == key));
    }
};

// Handles the runs and tags from from on while 160 bytes of the window
// follow the block of 64 in hand and the write room holds 64 bytes: the
// markers of that block and the next are in hand as bits, found
// independently of the tags before them; a tag that closes past them is
// closed by a search. A comment, and a tag with a link attribute under
// AddUrl or MixUrl, go the byte-wise way. Answers where it stopped: the
// bytes before are written, and those from there to the next '<' hold none.
template <class Marks>
inline const unsigned char* stripBlocksWith(const Streams& s, const StageBreaks& breaks, bool links,
                                            const unsigned char* from, const unsigned char* end) {
    constexpr ptrdiff_t kShort = 32;         // a run copied as one fixed-size copy
    constexpr ptrdiff_t kAhead = 128 + 32;   // readable bytes needed from the block on
    constexpr ptrdiff_t kLongTag = 16 * 64;  // a tag that goes the byte-wise way
    rt::Stream* output = s.text;
    const unsigned char* run = from;
    unsigned char* to = output->wpos;
    const unsigned char* block = from;
    if (end - block < kAhead) return run;
    BlockMarks marks = Marks::at(block);
    BlockMarks next = Marks::at(block + 64);
    ptrdiff_t look = 0;  // where the next '<' is looked for, from block
    for (;;) {
        uint64_t opens = look < 64 ? marks.opens & (~uint64_t{0} << look) : 0;
        if (opens == 0) {
            block += 64;
            look = look < 64 ? 0 : look - 64;
            if (end - block < kAhead) break;
            marks = next;
            next = Marks::at(block + 64);
            continue;
        }
        const ptrdiff_t open = __builtin_ctzll(opens);
        const unsigned char* at = block + open;
        if (at[1] == '!' && at[2] == '-' && at[3] == '-') break;  // a comment
        if (output->wend - to < 2 * kShort) {
            // Room is made where there is none, as at the stage's start.
            output->wpos = to;
            rt::writeRoom(output);
            to = output->wpos;
            if (output->wend - to < 2 * kShort) break;
        }
        // The first '>' after the '<' closes the tag.
        const uint64_t closes = marks.closes & ~((uint64_t{2} << open) - 1);
        const unsigned char* close;
        if (closes != 0) {
            close = block + __builtin_ctzll(closes);
        } else if (next.closes != 0) {
            close = block + 64 + __builtin_ctzll(next.closes);
        } else {
            close = findByte(block + 128, std::min(end, at + kLongTag), '>');
            if (close == end || close == at + kLongTag) break;
        }
        if (at - run <= kShort) {
            std::memcpy(to, run, kShort);
            to += at - run;
        } else {
            output->wpos = to;
            copyRun(run, at, end, s.input, output);
            to = output->wpos;
            if (output->wend - to < 2 * kShort) {
                run = at;
                break;
            }
        }
        size_t length = static_cast<size_t>(close - at);
        if (links && hasLinkAttributeInWindow(at, length, end)) {
            output->wpos = to;
            writeLinkRecords(s, at, length);
            to = output->wpos;
        } else {
            to += breaks.write(at, length, to);
        }
        run = close + 1;
        look = run - block;
        if (look >= 128) {
            // Past the markers in hand: they are found again from the tag's end.
            block = run;
            if (end - block < kAhead) break;
            marks = Marks::at(block);
            next = Marks::at(block + 64);
            look = 0;
        }
    }
    output->wpos = to;
    return run;
}

using StripBlocks = const unsigned char* (*)(const Streams&, const StageBreaks&, bool,
                                             const unsigned char*, const unsigned char*);

const unsigned char* stripBlocksBy16(const Streams& s, const StageBreaks& breaks, bool links,
                                     const unsigned char* from, const unsigned char* end) {
    return stripBlocksWith<MarksBy16>(s, breaks, links, from, end);
}

// Flattened, so that the marks are found inside it, where AVX2 may be used.
__attribute__((target("avx2,bmi"), flatten)) const unsigned char* stripBlocksBy32(
    const Streams& s, const StageBreaks& breaks, bool links, const unsigned char* from,
    const unsigned char* end) {
    return stripBlocksWith<MarksBy32>(s, breaks, links, from, end);
}

StripBlocks chooseStripBlocks() {
    return MarksBy32::available() ? stripBlocksBy32 : stripBlocksBy16;
}

#endif

}  // namespace

void stripTags(rt::Stream* input, rt::Stream* text, rt::Stream* links, unsigned char* tagBuffer) {
    const Streams s{input, text, links, tagBuffer};
#if defined(TAGRINSE_TAGS_AT_ONCE)
    const StageBreaks breaks;
    const bool collectsLinks = AddUrl || MixUrl;
    static const StripBlocks stripBlocks = chooseStripBlocks();
#endif
    copyMarkedRuns(
        input, text, '<',
        [&](const unsigned char* from, const unsigned char* end) {
            return markupInWindow(s, from, end);
        },
        [&] { scanMarkup(s); },
        [&](const unsigned char* from, const unsigned char* end) {
#if defined(TAGRINSE_TAGS_AT_ONCE)
            return stripBlocks(s, breaks, collectsLinks, from, end);
#else
            return nothingAtOnce(from, end);
#endif
        });
    rt::fputc(' ', text);
    rt::fclose(input);
    rt::fclose(text);
    rt::fputc(' ', links);
    rt::fclose(links);
}
