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
// same rules.

#include "convert/translate_entities.h"

#include <array>
#include <cstdint>
#include <cstring>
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

// The tables of one code page, indexed once on first use.
struct EntityTables {
    EntityIndex named;
    EntityIndex decimal;
    EntityIndex hex;
};

const EntityTables& tablesFor(int codePage) {
    static const EntityTables tables437{EntityIndex(namedEntityTable437),
                                        EntityIndex(decimalEntityTable437),
                                        EntityIndex(hexEntityTable437)};
    static const EntityTables tables850{EntityIndex(namedEntityTable850),
                                        EntityIndex(decimalEntityTable850),
                                        EntityIndex(hexEntityTable850)};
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
    if (length >= 2 && text[1] == '#') {
        const EntityIndex& numeric = length >= 3 && text[2] == 'X' ? tables.hex : tables.decimal;
        if (unsigned char value = numeric.findInBuffer(text, length)) return value;
    }
    return tables.named.findInBuffer(text, length);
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
        [&] { translateEntity(input, output, tables, text); });
    rt::fputc('\n', output);
}
