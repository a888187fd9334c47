/*
 * Tidies the converted text line by line: trailing white space goes, then leading blank lines,
 * then surplus blank lines, and the URL list can be added at the end. Each function is one stage
 * from an input stream to an output stream and closes neither. Two of them copy whole runs between
 * line ends straight from the readable bytes, the other two go through the caller's line buffer.
 */
#include "tests/reference/reference_conversion.h"

#include <cstring>

#include "convert/work_buffer.h"
#include "platform/runtime/stream.h"

namespace reference {

namespace {

bool isWhiteSpace(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

}  // namespace

void trimLineEnds(rt::Stream* input, rt::Stream* output, char* tagBuffer) {
    size_t count = rt::getLine(tagBuffer, maxLineLength, input);
    while (!rt::feof(input)) {
        while (count > 0 && isWhiteSpace(static_cast<unsigned char>(tagBuffer[count - 1]))) --count;
        // With "ab \t\n" count falls from 5 to 2, and the three bytes "ab\n" are written. A line
        // of white space alone becomes a bare line feed. The closing zero byte is not written.
        tagBuffer[count] = '\n';
        tagBuffer[count + 1] = '\0';
        rt::write(tagBuffer, count + 1, output);
        count = rt::getLine(tagBuffer, maxLineLength, input);
    }
}

void dropLeadingBlankLines(rt::Stream* input, rt::Stream* output) {
    int byte;
    do {
        byte = rt::fgetc(input);
    } while (!rt::feof(input) && (byte == '\n' || byte == '\r'));
    // Input made up of line ends alone leaves the output empty.
    if (rt::feof(input)) return;
    // The loop had to read the first byte of real text to know where to stop, so that byte goes
    // back.
    rt::ungetc(byte, input);
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const void* cr = std::memchr(bytes.data(), '\r', bytes.size());
        size_t run = cr ? static_cast<const unsigned char*>(cr) - bytes.data() : bytes.size();
        rt::write(bytes.data(), run, output);
        if (cr) {
            rt::fputc('\n', output);
            // The CR is consumed along with the run before it, so the next search starts behind
            // it; "a\rb" comes out as "a\nb".
            ++run;
        }
        rt::consume(input, run);
    }
}

void limitBlankLines(rt::Stream* input, rt::Stream* output) {
    // Counts the line feeds since the last other byte and lives outside the loop, so a run that
    // spans two windows is still one run. "a\n\n\n\nb" becomes "a\n\nb", which leaves one blank
    // line.
    int lineFeeds = 0;
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
        size_t run = lf ? static_cast<const unsigned char*>(lf) - bytes.data() : bytes.size();
        if (run > 0) {
            rt::write(bytes.data(), run, output);
            lineFeeds = 0;
        }
        if (lf) {
            // Counting stops at 3: any run longer than two is cut alike, and
            // a run of billions cannot overflow the counter.
            if (lineFeeds < 3) ++lineFeeds;
            if (lineFeeds <= 2) rt::fputc('\n', output);
            ++run;
        }
        rt::consume(input, run);
    }
}

void appendUrlList(rt::Stream* list, rt::Stream* output, char* tagBuffer) {
    size_t count = rt::getLine(tagBuffer, maxLineLength, list);
    while (!rt::feof(list)) {
        rt::write(tagBuffer, count, output);
        count = rt::getLine(tagBuffer, maxLineLength, list);
    }
}

}  // namespace reference
