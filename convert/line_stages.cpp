#include "convert/line_stages.h"

#include <algorithm>
#include <cstring>

#include "convert/byte_search.h"
#include "convert/work_buffer.h"
#include "platform/runtime/stream.h"

namespace {

bool isWhiteSpace(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

// Writes the line's bytes without their trailing white space, then one LF.
void writeTrimmed(const char* line, size_t count, rt::Stream* output) {
    while (count > 0 && isWhiteSpace(static_cast<unsigned char>(line[count - 1]))) --count;
    rt::write(line, count, output);
    rt::fputc('\n', output);
}

// A line that the trim leaves as it is: it ends with LF, and no white space
// stands before the LF.
bool keptWhole(const unsigned char* line, size_t count) {
    return line[count - 1] == '\n' && (count == 1 || !isWhiteSpace(line[count - 2]));
}

constexpr size_t kLongestRead = maxLineLength - 1;

// Where the run of lines from line on that are kept whole, as the line read
// takes them, ends: past the last LF before the first line that is not kept
// (with trimmed, one with white space before its LF; else none) or that is
// longer than the line read takes, or before the window's end. The lines
// are found 16 bytes at a time; line itself when the run is empty or short.
const unsigned char* keptLinesEnd(const unsigned char* line, const unsigned char* end,
                                  bool trimmed) {
    const unsigned char* keptEnd = line;  // past the last LF of a kept line
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i space = _mm_set1_epi8(' ');
    // Tab, LF, VT, FF and CR are 9 to 13: one range; LF before an LF is an
    // empty line, kept.
    const __m128i below = _mm_set1_epi8('\t' - 1);
    const __m128i above = _mm_set1_epi8('\r' + 1);
    const unsigned char* p = line + 1;
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned lineEnds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        unsigned notKept = 0;
        if (trimmed && lineEnds) {
            __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
            __m128i control =
                _mm_and_si128(_mm_cmpgt_epi8(before, below), _mm_cmpgt_epi8(above, before));
            __m128i white = _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(before, lf), control),
                                         _mm_cmpeq_epi8(before, space));
            notKept = lineEnds & static_cast<unsigned>(_mm_movemask_epi8(white));
        }
        if (notKept) lineEnds &= (1u << __builtin_ctz(notKept)) - 1;  // the LFs before it
        if (lineEnds) {
            // Only the first line here can be longer than the line read.
            if (static_cast<size_t>(p + __builtin_ctz(lineEnds) - keptEnd) >= kLongestRead) break;
            keptEnd = p + 32 - __builtin_clz(lineEnds);
        } else if (static_cast<size_t>(p + 16 - keptEnd) > kLongestRead) {
            break;
        }
        if (notKept) break;
    }
#endif
    return keptEnd;
}

// Copies the lines of input, those of the line read (up to and including an
// LF, at most maxLineLength - 1 bytes), to output: a line for which
// keptWhole answers true as it is, any other through rewrite. Lines that lie
// inside the read window are taken from it in place, and a run of lines kept
// whole is written in one piece; a line that runs past the window's end is
// read into the buffer. The piece that the line read meeting the end
// returns is not handled. trimmed says what keptWhole is: keptWhole below,
// or true for every line.
template <class KeptWhole>
void copyLines(rt::Stream* input, rt::Stream* output, char* buffer, KeptWhole keptWhole,
               bool trimmed, void (*rewrite)(const char* line, size_t count, rt::Stream* output)) {
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const unsigned char* start = bytes.data();
        const unsigned char* end = start + bytes.size();
        const unsigned char* line = start;
        const unsigned char* kept = start;  // a run of lines kept whole ends at line
        while (line != end) {
            line = keptLinesEnd(line, end, trimmed);
            if (line == end) break;
            size_t room = std::min(kLongestRead, static_cast<size_t>(end - line));
            const unsigned char* lf = findByte(line, line + room, '\n');
            bool found = lf != line + room;
            if (!found && room < kLongestRead) break;  // runs past the window
            const unsigned char* next = found ? lf + 1 : line + room;
            size_t count = static_cast<size_t>(next - line);
            if (!keptWhole(line, count)) {
                rt::copyFrom(kept, static_cast<size_t>(line - kept), input, output);
                rewrite(reinterpret_cast<const char*>(line), count, output);
                kept = next;
            }
            line = next;
        }
        rt::copyFrom(kept, static_cast<size_t>(line - kept), input, output);
        rt::consume(input, static_cast<size_t>(line - start));
        if (line == end) continue;
        size_t count = rt::getLine(buffer, maxLineLength, input);
        if (rt::feof(input)) break;
        rewrite(buffer, count, output);
    }
}

void writeAsItIs(const char* line, size_t count, rt::Stream* output) {
    rt::write(line, count, output);
}

}  // namespace

void trimLineEnds(rt::Stream* input, rt::Stream* output, char* tagBuffer) {
    copyLines(input, output, tagBuffer, keptWhole, true, writeTrimmed);
}

void dropLeadingBlankLines(rt::Stream* input, rt::Stream* output) {
    int byte;
    do {
        byte = rt::fgetc(input);
    } while (!rt::feof(input) && (byte == '\n' || byte == '\r'));
    if (rt::feof(input)) return;
    rt::ungetc(byte, input);
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const void* cr = std::memchr(bytes.data(), '\r', bytes.size());
        size_t run = cr ? static_cast<const unsigned char*>(cr) - bytes.data() : bytes.size();
        rt::copyFrom(bytes.data(), run, input, output);
        if (cr) {
            rt::fputc('\n', output);
            ++run;
        }
        rt::consume(input, run);
    }
}

void limitBlankLines(rt::Stream* input, rt::Stream* output) {
    int lineFeeds = 0;
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const unsigned char* p = bytes.data();
        const unsigned char* end = p + bytes.size();
        while (p != end) {
            const unsigned char* lf = findByte(p, end, '\n');
            size_t run = static_cast<size_t>(lf - p);
            if (run > 0) lineFeeds = 0;
            if (lf == end) {
                rt::write(p, run, output);
                p = end;
                break;
            }
            // Counting stops at 3: any run longer than two is cut alike, and
            // a run of billions cannot overflow the counter.
            if (lineFeeds < 3) ++lineFeeds;
            rt::write(p, run + (lineFeeds <= 2 ? 1 : 0), output);  // with its LF when kept
            p = lf + 1;
        }
        rt::consume(input, static_cast<size_t>(p - bytes.data()));
    }
}

void appendUrlList(rt::Stream* list, rt::Stream* output, char* tagBuffer) {
    copyLines(
        list, output, tagBuffer, [](const unsigned char*, size_t) { return true; }, false,
        writeAsItIs);
}
