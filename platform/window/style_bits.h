#pragma once
// A set of style bits of one window class. Tag keeps the styles of different
// classes apart, so a frame style cannot be handed to an editor.

template <class Tag>
class StyleBits {
  public:
    constexpr StyleBits(unsigned long bits = 0) : bits_(bits) {}
    constexpr unsigned long asUnsignedLong() const { return bits_; }
    constexpr bool contains(const StyleBits& other) const {
        return (bits_ & other.bits_) == other.bits_;
    }
    friend constexpr StyleBits operator|(const StyleBits& a, const StyleBits& b) {
        return StyleBits(a.bits_ | b.bits_);
    }
    friend constexpr bool operator==(const StyleBits&, const StyleBits&) = default;

  private:
    unsigned long bits_;
};
