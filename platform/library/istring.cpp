/*
 * Maps 1-based positions onto std::string's 0-based offsets and back, with 0 standing for "not
 * found". Forward operations pass their start through forwardOffset, which settles both odd cases,
 * 0 and past the end. Backward searches rule out 0 themselves and then use backwardOffset. The
 * three strip forms share stripWhere and differ only in the test they hand it.
 */
#include "platform/library/istring.h"

namespace {

bool isWhiteSpace(unsigned char c) {
    // The range from TAB to CR covers codes 9 to 13; no locale is consulted.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Converts a 0-based offset from std::string into a position (0 = none).
unsigned long positionOf(size_t offset) {
    return offset == std::string::npos ? 0 : static_cast<unsigned long>(offset) + 1;
}

// The largest 0-based offset at which a match may begin for lastIndexOf
// (std::string clamps one past the end to the last byte).
size_t backwardOffset(unsigned long startPos) {
    // Callers must rule out 0 first: it would wrap to the largest offset and search the whole
    // string.
    return static_cast<size_t>(startPos - 1);
}

}  // namespace

size_t IString::forwardOffset(unsigned long startPos) const {
    size_t offset = startPos == 0 ? 0 : static_cast<size_t>(startPos) - 1;
    return offset < bytes_.size() ? offset : std::string::npos;
}

unsigned long IString::indexOf(const IString& pattern, unsigned long startPos) const {
    size_t from = forwardOffset(startPos);
    // std::string would find an empty pattern at any valid offset, so it is turned away here.
    if (pattern.empty() || from == std::string::npos) return 0;
    return positionOf(bytes_.find(pattern.bytes_, from));
}

unsigned long IString::indexOf(char c, unsigned long startPos) const {
    size_t from = forwardOffset(startPos);
    if (from == std::string::npos) return 0;
    return positionOf(bytes_.find(c, from));
}

unsigned long IString::lastIndexOf(const IString& pattern, unsigned long startPos) const {
    if (pattern.empty() || startPos == 0) return 0;
    // In "abcabc", looking for "abc" from position 4 gives 4, while from position 3 it gives 1.
    return positionOf(bytes_.rfind(pattern.bytes_, backwardOffset(startPos)));
}

unsigned long IString::lastIndexOf(char c, unsigned long startPos) const {
    if (startPos == 0) return 0;
    return positionOf(bytes_.rfind(c, backwardOffset(startPos)));
}

IString IString::subString(unsigned long startPos, unsigned long count) const {
    size_t from = forwardOffset(startPos);
    if (from == std::string::npos) return IString();
    return IString(bytes_.substr(from, count));
}

IString& IString::remove(unsigned long startPos, unsigned long count) {
    size_t from = forwardOffset(startPos);
    if (from != std::string::npos) bytes_.erase(from, count);
    return *this;
}

IString& IString::change(const IString& pattern, const IString& replacement) {
    if (pattern.empty()) return *this;
    // Built apart from bytes_, so pattern and replacement may even be this string itself.
    std::string result;
    size_t from = 0;
    for (size_t at; (at = bytes_.find(pattern.bytes_, from)) != std::string::npos;) {
        result.append(bytes_, from, at - from).append(replacement.bytes_);
        // Searching resumes behind the match: changing "aa" to "b" in "aaa" gives "ba".
        from = at + pattern.bytes_.size();
    }
    // A match always moves from past 0, as the pattern is not empty; 0 thus means nothing was
    // found.
    if (from == 0) return *this;
    result.append(bytes_, from);
    bytes_ = std::move(result);
    return *this;
}

template <typename Accept>
IString& IString::stripWhere(Accept accept, StripSide side) {
    // The end is trimmed first and begin stops at it, so a string whose bytes are all accepted
    // becomes empty without the two crossing.
    size_t end = bytes_.size();
    if (side != StripSide::leading) {
        while (end > 0 && accept(static_cast<unsigned char>(bytes_[end - 1]))) --end;
    }
    size_t begin = 0;
    if (side != StripSide::trailing) {
        while (begin < end && accept(static_cast<unsigned char>(bytes_[begin]))) ++begin;
    }
    bytes_ = bytes_.substr(begin, end - begin);
    return *this;
}

IString& IString::strip() {
    return stripWhere(isWhiteSpace, StripSide::both);
}

IString& IString::strip(const StringTest& test, StripSide side) {
    return stripWhere([&test](unsigned char c) { return test.test(c); }, side);
}

IString& IString::strip(const char* chars, unsigned long count, StripSide side) {
    // A null chars gives an empty set whatever the count, and nothing is stripped.
    std::string_view set(chars ? chars : "", chars ? count : 0);
    return stripWhere([set](unsigned char c) { return set.find(static_cast<char>(c)) != set.npos; },
                      side);
}
