#pragma once
// The stages that tidy lines after entity translation. Each reads its input
// to the end and writes its output; none opens, closes or flushes a stream.

namespace rt {
class Stream;
}

// Removes the trailing white space (TAB, LF, VT, FF, CR, space) of every line
// and ends it with one LF. A line longer than maxLineLength - 1 bytes is read
// and handled in pieces of that size. Uses tagBuffer for the line.
void trimLineEnds(rt::Stream* input, rt::Stream* output, char* tagBuffer);

// Drops the LF and CR bytes at the start of the text and writes every later
// CR as LF.
void dropLeadingBlankLines(rt::Stream* input, rt::Stream* output);

// Lets no more than two LFs follow one another.
void limitBlankLines(rt::Stream* input, rt::Stream* output);

// Copies the link records line by line; the piece after the last LF (the
// list's closing space) is not copied. Uses tagBuffer for the line.
void appendUrlList(rt::Stream* list, rt::Stream* output, char* tagBuffer);
