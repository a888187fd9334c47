#pragma once
// The conversion's one work buffer and the limits that keep every tag,
// comment, entity and line inside it.

#include <cstddef>

// Size of the buffer: a local of the conversion, lent to each stage in turn.
inline constexpr size_t kTagBufferSize = 10240;

// A tag text or a comment's kept bytes stop growing at this many bytes.
inline constexpr size_t maxTagLength = 10230;

// The size given to every line read: one read takes at most 10237 bytes, so
// the line, an added LF and the NUL fit the buffer.
inline constexpr size_t maxLineLength = 10238;

// An entity's text holds at most this many bytes, the '&' included.
inline constexpr size_t maxEntityLength = 10;

static_assert(maxTagLength < kTagBufferSize);
static_assert(maxLineLength + 1 <= kTagBufferSize);
