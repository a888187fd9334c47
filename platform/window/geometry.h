#pragma once
// Points, sizes and ranges of the window layer. Window coordinates have their
// origin at the lower-left corner of the desktop, x to the right, y upwards,
// in pels.

class IPoint {
  public:
    constexpr IPoint(long x = 0, long y = 0) : x_(x), y_(y) {}
    constexpr long x() const { return x_; }
    constexpr long y() const { return y_; }
    friend constexpr bool operator==(const IPoint&, const IPoint&) = default;

  private:
    long x_;
    long y_;
};

class ISize {
  public:
    constexpr ISize(long width = 0, long height = 0) : width_(width), height_(height) {}
    constexpr long width() const { return width_; }
    constexpr long height() const { return height_; }
    friend constexpr bool operator==(const ISize&, const ISize&) = default;

  private:
    long width_;
    long height_;
};

// A rectangle by its lower-left corner and its size; the empty rectangle lets
// the parent choose.
class IRectangle {
  public:
    constexpr IRectangle() = default;
    constexpr IRectangle(const IPoint& origin, const ISize& size) : origin_(origin), size_(size) {}
    constexpr IPoint minXMinY() const { return origin_; }
    constexpr ISize size() const { return size_; }
    constexpr bool isEmpty() const { return size_.width() <= 0 || size_.height() <= 0; }

  private:
    IPoint origin_;
    ISize size_;
};

// Two positions counted from 0; for text, insertion points between
// characters (0 before the first one), kEnd past the last one.
class IRange {
  public:
    static constexpr unsigned long kEnd = static_cast<unsigned long>(-1);
    constexpr IRange(unsigned long lower = 0, unsigned long upper = kEnd)
        : lower_(lower), upper_(upper) {}
    constexpr unsigned long lowerBound() const { return lower_; }
    constexpr unsigned long upperBound() const { return upper_; }

  private:
    unsigned long lower_;
    unsigned long upper_;
};
