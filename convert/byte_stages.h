#pragma once
// The two stages that run before tag stripping.

#include <memory>

class MappedFile;

namespace rt {
class Stream;
}

// Copies input to output with every NUL byte written as a space; the output
// has exactly as many bytes as the input. Where input is a large regular
// disk file and output a memory file, the file is mapped and output holds
// its pages, without a copy; the mapping is answered (nullptr otherwise):
// once every reader of output is done, a cut() mapping means the input was
// not read whole.
std::shared_ptr<const MappedFile> replaceNulBytes(rt::Stream* input, rt::Stream* output);

// Copies input to output with every run of CR, LF and space bytes (one byte
// or more, in any mix) written as one space. TAB is not part of a run.
void joinLines(rt::Stream* input, rt::Stream* output);
