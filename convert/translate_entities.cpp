// Entity translation.
//
// An entity is '&' followed by a name, by '#' and decimal digits, or by '#',
// 'x' or 'X' and hexadecimal digits; leading zeros of a number are dropped
// and a hexadecimal number is upper-cased, so "&#x00e9" and "&#XE9" look up
// the same key "&#XE9". Collection stops at the first byte that is not an
// ASCII letter or digit, or when the text holds maxEntityLength bytes; that
// byte is consumed when it is ';' and pushed back otherwise.
//
// An entity whose closing byte lies inside the read window is parsed there,
// in place; one that runs to the window's end is read byte by byte, with the
// same rules. Away from the window's end, the '&' bytes are found 64 at a
// time, and each entity is parsed from one 16-byte load, found by one packed
// key and written into the write room at once.

#include "convert/translate_entities.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#define TAGRINSE_ENTITIES_AT_ONCE 1
#include <emmintrin.h>
#endif

#include "convert/entity_index.h"
#include "convert/marked_runs.h"
#include "convert/work_buffer.h"
#include "platform/runtime/stream.h"
#include "platform/system/code_page.h"

int currentCodePage() {
    uint32_t codePages[8] = {};
    unsigned long count = 0;
    if (DosQueryCp(sizeof codePages, codePages, &count) != 0) return 437;
    return static_cast<int>(codePages[0]);
}

namespace {

// The text lies at the start of a buffer of at least kPackedLength bytes
// (findInBuffer's condition): a numeric text is looked up in its number's
// table first, then, as every other text, in the names.
unsigned char lookUp(const EntityIndex& named, const EntityIndex& decimal, const EntityIndex& hex,
                     const char* text, size_t length) {
    if (length >= 2 && text[1] == '#') {
        const EntityIndex& numeric = length >= 3 && text[2] == 'X' ? hex : decimal;
        if (unsigned char value = numeric.findInBuffer(text, length)) return value;
    }
    return named.findInBuffer(text, length);
}

// Every key of up to kPackedLength bytes of the three tables, each with the
// value that lookUp answers for it, so such a text is found in one index.
std::vector<EntityRow> packedKeyRows(const EntityRow* named, const EntityRow* decimal,
                                     const EntityRow* hex) {
    EntityIndex namedIndex(named), decimalIndex(decimal), hexIndex(hex);
    std::vector<EntityRow> rows;
    for (const EntityRow* table : {named, decimal, hex}) {
        for (const EntityRow* row = table; row->value != 0; ++row) {
            size_t length = std::strlen(row->key);
            if (length > EntityIndex::kPackedLength) continue;
            char text[EntityIndex::kPackedLength] = {};
            std::memcpy(text, row->key, length);
            unsigned char value = lookUp(namedIndex, decimalIndex, hexIndex, text, length);
            if (value != 0) rows.push_back({row->key, value});
        }
    }
    rows.push_back({" ", 0});
    return rows;
}

// The tables of one code page, indexed once on first use.
struct EntityTables {
    EntityTables(const EntityRow* namedRows, const EntityRow* decimalRows, const EntityRow* hexRows)
        : named(namedRows),
          decimal(decimalRows),
          hex(hexRows),
          packed(packedKeyRows(namedRows, decimalRows, hexRows).data(), kPackedSlotsPerRow) {}

    // Hits and misses come at random, so a miss's first slot should be empty.
    static constexpr size_t kPackedSlotsPerRow = 8;

    EntityIndex named;
    EntityIndex decimal;
    EntityIndex hex;
    EntityIndex packed;  // what lookUp answers, for the texts of up to kPackedLength bytes
};

const EntityTables& tablesFor(int codePage) {
    static const EntityTables tables437(namedEntityTable437, decimalEntityTable437,
                                        hexEntityTable437);
    static const EntityTables tables850(namedEntityTable850, decimalEntityTable850,
                                        hexEntityTable850);
    return codePage == 850 ? tables850 : tables437;
}

// The ASCII letters and digits, by byte: one load instead of three ranges.
constexpr std::array<bool, 256> kLetterOrDigit = [] {
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9');
    }
    return table;
}();

// Any int, the end's -1 included.
bool isLetterOrDigit(int byte) {
    return byte >= 0 && byte < 256 && kLetterOrDigit[static_cast<size_t>(byte)];
}

int toUpper(int byte) {
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
}

// Reads past '0' bytes; answers the first other byte (or kEof).
int skipZeros(rt::Stream* input) {
    int byte;
    do {
        byte = rt::fgetc(input);
    } while (byte == '0');
    return byte;
}

// The text lies at the start of the work buffer (findInBuffer's condition).
unsigned char lookUp(const EntityTables& tables, const char* text, size_t length) {
    if (length <= EntityIndex::kPackedLength) return tables.packed.findInBuffer(text, length);
    return lookUp(tables.named, tables.decimal, tables.hex, text, length);
}

// Writes the entity's byte, or its normalised text and the ';' it had.
void emitEntity(rt::Stream* output, const EntityTables& tables, const char* text, size_t length,
                bool semicolon) {
    unsigned char value = lookUp(tables, text, length);
    if (value != 0) {
        rt::fputc(value, output);
        return;
    }
    rt::write(text, length, output);
    if (semicolon) rt::fputc(';', output);
}

// The '&' has been read. Collects the entity, then writes its byte or its
// normalised text.
void translateEntity(rt::Stream* input, rt::Stream* output, const EntityTables& tables,
                     char* text) {
    size_t length = 0;
    text[length++] = '&';
    bool hex = false;
    int byte = rt::fgetc(input);
    if (byte == '#') {
        text[length++] = '#';
        byte = skipZeros(input);
        if (byte == 'x' || byte == 'X') {
            text[length++] = 'X';
            hex = true;
            byte = skipZeros(input);
        }
    }
    while (isLetterOrDigit(byte) && length < maxEntityLength && !rt::feof(input)) {
        text[length++] = static_cast<char>(hex ? toUpper(byte) : byte);
        byte = rt::fgetc(input);
    }
    bool semicolon = false;
    if (!rt::feof(input)) {
        if (byte == ';') {
            semicolon = true;
        } else {
            rt::ungetc(byte, input);
        }
    }
    emitEntity(output, tables, text, length, semicolon);
}

// The entity whose '&' is at from, parsed inside the window [from, end):
// fills text and length and answers the bytes it takes, the ';' included
// when it is consumed; 0 when the window ends before the byte that closes it.
size_t parseInWindow(const unsigned char* from, const unsigned char* end, char* text,
                     size_t& length, bool& semicolon) {
    const unsigned char* p = from + 1;
    length = 0;
    text[length++] = '&';
    bool hex = false;
    if (p == end) return 0;
    if (*p == '#') {
        text[length++] = '#';
        do ++p;
        while (p != end && *p == '0');
        if (p == end) return 0;
        if (*p == 'x' || *p == 'X') {
            text[length++] = 'X';
            hex = true;
            do ++p;
            while (p != end && *p == '0');
            if (p == end) return 0;
        }
    }
    while (isLetterOrDigit(*p) && length < maxEntityLength) {
        text[length++] = static_cast<char>(hex ? toUpper(*p) : *p);
        if (++p == end) return 0;
    }
    semicolon = *p == ';';
    if (semicolon) ++p;
    return static_cast<size_t>(p - from);
}

#if defined(TAGRINSE_ENTITIES_AT_ONCE)

// The bytes of v from lo to hi (both below 0x80), as 0xFF: moved so that
// the range starts at -128, one signed compare.
inline __m128i inRange(__m128i v, char lo, char hi) {
    __m128i moved = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(-128 - lo)));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + (hi - lo) + 1)));
}

// For a hexadecimal number, 0x20 from its 'x' on: the bit that upper-cases
// a letter there; nothing for another entity. Letters past the entity's end
// may change too: they are neither kept nor part of the key.
alignas(16) constexpr unsigned char kUpperCaseBits[2][16] = {
    {}, {0, 0, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}};

// The entity whose '&' is at from, with at least 16 bytes of the window
// there and 16 bytes of room at to: parsed from one 16-byte load, looked up
// as one packed key, and its byte or its normalised text (with its ';')
// stored at to at once; to is moved past what was written. Answers the
// bytes taken, or 0, having written nothing, for a number with leading
// zeros, whose zeros only the byte-wise parse drops.
inline size_t translateAtOnce(const unsigned char* from, unsigned char*& to,
                              const EntityTables& tables) {
    const size_t hash = from[1] == '#';
    const size_t hex = hash & ((from[2] | 0x20) == 'x');
    const size_t start = 1 + hash + hex;  // the first byte of the name or number
    if (((from[start] ^ '0') | (hash ^ 1)) == 0) return 0;
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i letter = inRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z');
    __m128i letterOrDigit = _mm_or_si128(letter, inRange(bytes, '0', '9'));
    unsigned kept = static_cast<unsigned>(_mm_movemask_epi8(letterOrDigit));
    unsigned semicolons =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';'))));
    // A hexadecimal number's letters are upper-cased, its 'x' included.
    bytes = _mm_andnot_si128(
        _mm_and_si128(letter,
                      _mm_load_si128(reinterpret_cast<const __m128i*>(kUpperCaseBits[hex]))),
        bytes);
    // The first byte that ends the text: one not kept, or the limit's.
    unsigned stops = ~kept | (1u << maxEntityLength);
    size_t length = start + static_cast<size_t>(__builtin_ctz(stops >> start));
    const size_t taken = length + ((semicolons >> length) & 1);
    unsigned value;
    if (length <= EntityIndex::kPackedLength) {
        // length is at least 1: the '&'.
        uint64_t key =
            static_cast<uint64_t>(_mm_cvtsi128_si64(bytes)) & (~uint64_t{0} >> (64 - 8 * length));
        value = tables.packed.findPacked(key, length);
    } else {
        alignas(16) char text[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(text), bytes);
        value = lookUp(tables, text, length);
    }
    // Written whole, then its first byte made the value on a hit; as
    // arithmetic, since hits and misses alternate at random.
    const unsigned miss = 1 - ((value + 255u) >> 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    to[0] = static_cast<unsigned char>(value | (miss * '&'));
    to += 1 + miss * (taken - 1);
    return taken;
}

// Handles the runs and entities from from on, 64 bytes at a time while 32
// more follow in the window and the write room holds 256: the '&' bytes of a
// block are found at once, independently of the entities before them, since
// an entity never takes an '&' after its own. The block's runs (of at most
// 32 bytes, each one fixed-size copy) and entities write at most 138 bytes
// ahead. Answers where it stopped: the bytes before are written, and those
// from there to the next '&' hold none.
const unsigned char* translateBlocks(const unsigned char* from, const unsigned char* end,
                                     rt::Stream* input, rt::Stream* output,
                                     const EntityTables& tables) {
    constexpr ptrdiff_t kShort = 32;
    constexpr ptrdiff_t kBlock = 64;
    constexpr ptrdiff_t kBlockRoom = 256;
    const unsigned char* p = from;
    unsigned char* to = output->wpos;
    const __m128i amp = _mm_set1_epi8('&');
    for (const unsigned char* block = from; end - block >= kBlock + kShort; block += kBlock) {
        if (output->wend - to < kBlockRoom) break;
        uint64_t markers = 0;
        for (int i = 0; i < 4; ++i) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
            markers |=
                uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, amp)))}
                << (16 * i);
        }
        for (; markers != 0; markers &= markers - 1) {
            const unsigned char* at = block + __builtin_ctzll(markers);
            if (at - p <= kShort) {
                std::memcpy(to, p, kShort);
                to += at - p;
            } else {
                output->wpos = to;
                copyRun(p, at, end, input, output);
                to = output->wpos;
                if (output->wend - to < kBlockRoom) return at;
            }
            size_t taken = translateAtOnce(at, to, tables);
            if (taken == 0) {
                output->wpos = to;
                return at;
            }
            p = at + taken;
        }
    }
    output->wpos = to;
    return p;
}

#endif

}  // namespace

void translateEntities(rt::Stream* input, rt::Stream* output, int codePage,
                       unsigned char* tagBuffer) {
    const EntityTables& tables = tablesFor(codePage);
    char* text = reinterpret_cast<char*>(tagBuffer);
    static_assert(kTagBufferSize >= EntityIndex::kPackedLength);
    copyMarkedRuns(
        input, output, '&',
        [&](const unsigned char* from, const unsigned char* end) -> size_t {
            size_t length = 0;
            bool semicolon = false;
            size_t taken = parseInWindow(from, end, text, length, semicolon);
            if (taken != 0) emitEntity(output, tables, text, length, semicolon);
            return taken;
        },
        [&] { translateEntity(input, output, tables, text); },
        [&](const unsigned char* from, const unsigned char* end) {
#if defined(TAGRINSE_ENTITIES_AT_ONCE)
            return translateBlocks(from, end, input, output, tables);
#else
            return nothingAtOnce(from, end);
#endif
        });
    rt::fputc('\n', output);
}
