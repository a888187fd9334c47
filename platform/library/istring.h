#pragma once
// The platform library's byte string. Bytes are kept as they are (no
// encoding, NUL allowed inside); matching is byte-exact and case-sensitive.
//
// Positions count from 1; a position answered as 0 means "not found". Where
// an operation takes a start position, the rules for the odd values are:
//   - forward operations (indexOf, subString, remove) treat 0 as 1, and a
//     start past the last byte finds nothing, gives an empty string, or
//     changes nothing;
//   - lastIndexOf looks at positions at or before its start, so a start of 0
//     finds nothing and a start past the last byte counts as the last byte;
//   - a count reaching past the end stops at the end (no padding).
// An empty pattern is never found, and changing it changes nothing.

#include <climits>
#include <string>
#include <string_view>

// A character test for strip: the predicate is handed each byte as an
// unsigned value from 0 to 255 and answers nonzero for a byte to remove.
class StringTest {
  public:
    using Predicate = int (*)(int);
    explicit StringTest(Predicate predicate) : predicate_(predicate) {}
    bool test(unsigned char c) const { return predicate_(c) != 0; }

  private:
    Predicate predicate_;
};

// Which end or ends of the string strip works on.
enum class StripSide { leading, trailing, both };

class IString {
  public:
    IString() = default;
    IString(const char* text) : bytes_(text ? text : "") {}
    IString(std::string bytes) : bytes_(std::move(bytes)) {}
    IString(std::string_view bytes) : bytes_(bytes) {}
    // The decimal digits of value.
    explicit IString(unsigned long value) : bytes_(std::to_string(value)) {}

    unsigned long length() const { return static_cast<unsigned long>(bytes_.size()); }
    unsigned long size() const { return length(); }
    bool empty() const { return bytes_.empty(); }

    // NUL-terminated view of the bytes; valid until the string changes.
    const char* c_str() const { return bytes_.c_str(); }
    operator const char*() const { return bytes_.c_str(); }
    const std::string& bytes() const { return bytes_; }

    IString& operator+=(const IString& tail) {
        bytes_ += tail.bytes_;
        return *this;
    }
    friend IString operator+(IString head, const IString& tail) { return head += tail; }
    friend IString operator+(IString head, const char* tail) { return head += IString(tail); }
    friend IString operator+(const char* head, const IString& tail) {
        return IString(head) += tail;
    }
    friend bool operator==(const IString& a, const IString& b) { return a.bytes_ == b.bytes_; }
    friend bool operator==(const IString& a, const char* b) { return a.bytes_ == (b ? b : ""); }

    // Position of the first occurrence of pattern that begins at startPos or
    // later; 0 when there is none.
    unsigned long indexOf(const IString& pattern, unsigned long startPos = 1) const;
    unsigned long indexOf(char c, unsigned long startPos = 1) const;

    // Position of the last occurrence of pattern that begins at startPos or
    // earlier (it may reach past startPos); 0 when there is none.
    unsigned long lastIndexOf(const IString& pattern, unsigned long startPos = ULONG_MAX) const;
    unsigned long lastIndexOf(char c, unsigned long startPos = ULONG_MAX) const;

    // The bytes from startPos to the end, or at most count of them.
    IString subString(unsigned long startPos, unsigned long count = ULONG_MAX) const;

    // Deletes the bytes from startPos to the end, or at most count of them.
    IString& remove(unsigned long startPos, unsigned long count = ULONG_MAX);

    // Replaces every occurrence of pattern, from left to right and without
    // overlap, by replacement; the inserted text is not searched again.
    IString& change(const IString& pattern, const IString& replacement);

    // Removes white space (blank, TAB, LF, VT, FF, CR) from both ends; bytes
    // 128-255 are not white space.
    IString& strip();
    // Removes from the given side(s) every byte that the test accepts.
    IString& strip(const StringTest& test, StripSide side);
    // Removes from the given side(s) every byte that is among the count bytes
    // at chars (which may include NUL).
    IString& strip(const char* chars, unsigned long count, StripSide side);

  private:
    // The 0-based offset of a forward operation's start, or npos past the end.
    size_t forwardOffset(unsigned long startPos) const;
    template <typename Accept>
    IString& stripWhere(Accept accept, StripSide side);

    std::string bytes_;
};
