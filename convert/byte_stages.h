#pragma once
// The two stages that run before tag stripping.

namespace rt {
class Stream;
}

// Copies input to output with every NUL byte written as a space; the output
// has exactly as many bytes as the input.
void replaceNulBytes(rt::Stream* input, rt::Stream* output);

// Copies input to output with every run of CR, LF and space bytes (one byte
// or more, in any mix) written as one space. TAB is not part of a run.
void joinLines(rt::Stream* input, rt::Stream* output);
