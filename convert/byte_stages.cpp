#include "convert/byte_stages.h"

#include <cstring>

#include "convert/byte_search.h"
#include "platform/runtime/stream.h"

void replaceNulBytes(rt::Stream* input, rt::Stream* output) {
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
        size_t run = nul ? static_cast<const unsigned char*>(nul) - bytes.data() : bytes.size();
        rt::write(bytes.data(), run, output);
        if (nul) {
            rt::fputc(' ', output);
            ++run;
        }
        rt::consume(input, run);
    }
}

namespace {

bool joinsLines(unsigned char byte) {
    return byte == '\r' || byte == '\n' || byte == ' ';
}

}  // namespace

void joinLines(rt::Stream* input, rt::Stream* output) {
    bool inRun = false;
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const unsigned char* p = bytes.data();
        const unsigned char* end = p + bytes.size();
        while (p != end) {
            if (inRun) {
                while (p != end && joinsLines(*p)) ++p;
                if (p == end) break;
                inRun = false;
            }
            const unsigned char* start = p;
            p = findAnyOf(p, end, '\r', '\n', ' ');
            rt::copyFrom(start, static_cast<size_t>(p - start), input, output);
            if (p != end) {
                rt::fputc(' ', output);
                inRun = true;
                ++p;
            }
        }
        rt::consume(input, bytes.size());
    }
}
