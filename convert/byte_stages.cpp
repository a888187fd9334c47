#include "convert/byte_stages.h"

#include <algorithm>
#include <cstring>

#include "convert/byte_search.h"
#include "platform/library/mapped_file.h"
#include "platform/runtime/disk_file.h"
#include "platform/runtime/memory_file.h"
#include "platform/runtime/stream.h"

namespace {

// Below this a source is read, not mapped: a mapping's set-up costs more
// than the copy it saves.
constexpr size_t kMapAtLeast = 64 * 1024;

// The mapped source is handed on in pieces of this size, so the next stage
// starts on the first piece while later ones are scanned.
constexpr size_t kMappedPiece = 256 * 1024;

void replaceNuls(unsigned char* p, const unsigned char* end) {
    for (;; ++p) {
        p = static_cast<unsigned char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)));
        if (!p) return;
        *p = ' ';
    }
}

// The mapped source into output, piece by piece, its NULs replaced in the
// mapping's private pages before each piece is published.
std::shared_ptr<const MappedFile> mapSource(rt::Stream* input, rt::Stream* output) {
    std::shared_ptr<const MappedFile> mapped = rt::mapUnread(input, kMapAtLeast);
    if (!mapped) return nullptr;
    for (size_t at = 0; at < mapped->size(); at += kMappedPiece) {
        size_t size = std::min(kMappedPiece, mapped->size() - at);
        replaceNuls(mapped->data() + at, mapped->data() + at + size);
        rt::appendMappedBytes(output, mapped, at, size);
    }
    return mapped;
}

}  // namespace

// The source is mapped, or read straight into the output's room and its NULs
// replaced there; should the output take nothing more, the rest of the
// source is still read to its end, as a write that fails never stops the
// loop. Reads go on past a mapping, to the end of a file that grew.
std::shared_ptr<const MappedFile> replaceNulBytes(rt::Stream* input, rt::Stream* output) {
    std::shared_ptr<const MappedFile> mapped = mapSource(input, output);
    for (auto room = rt::writeRoom(output); !room.empty(); room = rt::writeRoom(output)) {
        size_t count = rt::readInto(input, room.data(), room.size());
        if (count == 0) return mapped;
        replaceNuls(room.data(), room.data() + count);
        rt::commitWritten(output, count);
    }
    for (auto bytes = rt::readable(input); !bytes.empty(); bytes = rt::readable(input)) {
        rt::consume(input, bytes.size());
    }
    return mapped;
}

namespace {

bool joinsLines(unsigned char byte) {
    return byte == '\r' || byte == '\n' || byte == ' ';
}

// The first byte in [from, end) that a join changes: a CR or LF, or a space
// that another byte of a run follows (or that ends the bytes, its run not
// yet known); end when there is none. A lone space is written as it is.
const unsigned char* findJoinedRun(const unsigned char* from, const unsigned char* end) {
    const unsigned char* p = from;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p > 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        __m128i nextJoins =
            _mm_or_si128(_mm_cmpeq_epi8(next, space),
                         _mm_or_si128(_mm_cmpeq_epi8(next, cr), _mm_cmpeq_epi8(next, lf)));
        __m128i changed =
            _mm_or_si128(lineEnd, _mm_and_si128(_mm_cmpeq_epi8(bytes, space), nextJoins));
        if (int mask = _mm_movemask_epi8(changed)) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
#endif
    for (; p != end; ++p) {
        if (*p == '\r' || *p == '\n') return p;
        if (*p == ' ' && (p + 1 == end || joinsLines(p[1]))) return p;
    }
    return end;
}

}  // namespace

// Text between runs, lone spaces included, is copied in long pieces, which
// a memory file shares instead of copying.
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
            p = findJoinedRun(p, end);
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
