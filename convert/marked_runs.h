#pragma once
// The scan that the tag and the entity stages share: the text between
// marker bytes ('<', '&') is copied in runs; what starts at a marker is
// handled in place while it ends inside the read window, and read byte by
// byte when it runs past the window's end.

#include <cstddef>
#include <cstring>

#include "convert/byte_search.h"
#include "platform/runtime/stream.h"

// Copies the run [from, stop) of input's window [.., end) to output. A short
// run (markup a few bytes apart) goes into the write room as one fixed-size
// copy, without a call; the bytes past the run's end land in room that is
// not yet written and are overwritten later.
inline void copyRun(const unsigned char* from, const unsigned char* stop, const unsigned char* end,
                    rt::Stream* input, rt::Stream* output) {
    constexpr ptrdiff_t kShort = 32;
    ptrdiff_t size = stop - from;
    if (size <= kShort && end - from >= kShort && output->wend - output->wpos >= kShort) {
        std::memcpy(output->wpos, from, kShort);
        output->wpos += size;
        return;
    }
    rt::copyFrom(from, static_cast<size_t>(size), input, output);
}

// Reads input to its end. inWindow(from, end) handles what starts at the
// marker at from inside the window [from, end) and answers the bytes it
// took, or 0, having written nothing, when it cannot end inside the window;
// readPast() then handles it from the stream, the marker already read.
// Before each run, bulk(from, end) may handle what follows from at once, runs
// and markers alike, and answers where it stopped (from when it did
// nothing).
template <class InWindow, class ReadPast, class Bulk>
void copyMarkedRuns(rt::Stream* input, rt::Stream* output, unsigned char marker, InWindow inWindow,
                    ReadPast readPast, Bulk bulk) {
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        const unsigned char* start = bytes.data();
        const unsigned char* end = start + bytes.size();
        const unsigned char* p = start;
        bool runsPastWindow = false;
        for (;;) {
            p = bulk(p, end);
            const unsigned char* stop = findByte(p, end, marker);
            copyRun(p, stop, end, input, output);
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

// The bulk step of a stage that handles nothing at once.
inline const unsigned char* nothingAtOnce(const unsigned char* from, const unsigned char*) {
    return from;
}

template <class InWindow, class ReadPast>
void copyMarkedRuns(rt::Stream* input, rt::Stream* output, unsigned char marker, InWindow inWindow,
                    ReadPast readPast) {
    copyMarkedRuns(input, output, marker, inWindow, readPast, nothingAtOnce);
}
