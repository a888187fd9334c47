#include "convert/byte_stages.h"

#include <cstring>

#include "convert/byte_search.h"
#include "platform/runtime/stream.h"

// The source is read straight into the output's room and its NULs replaced
// there; should the output take nothing more, the rest of the source is
// still read to its end, as a write that fails never stops the loop.
void replaceNulBytes(rt::Stream* input, rt::Stream* output) {
    for (auto room = rt::writeRoom(output); !room.empty(); room = rt::writeRoom(output)) {
        size_t count = rt::readInto(input, room.data(), room.size());
        if (count == 0) return;
        unsigned char* end = room.data() + count;
        for (unsigned char* p = room.data();; ++p) {
            p = static_cast<unsigned char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)));
            if (!p) break;
            *p = ' ';
        }
        rt::commitWritten(output, count);
    }
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        rt::consume(input, bytes.size());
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
