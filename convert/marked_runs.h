#pragma once
// The scan that the tag and the entity stages share: the text between
// marker bytes ('<', '&') is copied in runs; what starts at a marker is
// handled in place while it ends inside the read window, and read byte by
// byte when it runs past the window's end.

#include <cstddef>

#include "convert/byte_search.h"
#include "platform/runtime/stream.h"

// Reads input to its end. inWindow(from, end) handles what starts at the
// marker at from inside the window [from, end) and answers the bytes it
// took, or 0, having written nothing, when it cannot end inside the window;
// readPast() then handles it from the stream, the marker already read.
template <class InWindow, class ReadPast>
void copyMarkedRuns(rt::Stream* input, rt::Stream* output, unsigned char marker, InWindow inWindow,
                    ReadPast readPast) {
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const unsigned char* start = bytes.data();
        const unsigned char* end = start + bytes.size();
        const unsigned char* p = start;
        bool runsPastWindow = false;
        for (;;) {
            const unsigned char* stop = findByte(p, end, marker);
            rt::copyFrom(p, static_cast<size_t>(stop - p), input, output);
            p = stop;
            if (stop == end) break;
            size_t taken = inWindow(p, end);
            if (taken == 0) {
                runsPastWindow = true;
                break;
            }
            p += taken;
        }
        if (!runsPastWindow) {
            rt::consume(input, static_cast<size_t>(p - start));
            continue;
        }
        rt::consume(input, static_cast<size_t>(p - start) + 1);
        readPast();
    }
}
