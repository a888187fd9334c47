#pragma once
// The platform library's byte string. Bytes are kept as they are (no
// encoding); positions in the operations that take one count from 1.

#include <string>
#include <string_view>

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

private:
    std::string bytes_;
};
