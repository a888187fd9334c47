#pragma once
// Tag and comment stripping: the markup leaves the text, a fixed set of
// structural tags leaves a line feed or a space, and tags with a link
// attribute are collected into the link list.

namespace rt {
class Stream;
}

// Reads input to its end and writes the text to text and the link records
// (tag text, '>', LF) to links; ends each output with one space and closes
// all three streams. Reads the flags NoNL, NoBR, AddUrl and MixUrl. Uses
// tagBuffer (kTagBufferSize bytes) for the tag or comment in hand.
void stripTags(rt::Stream* input, rt::Stream* text, rt::Stream* links, unsigned char* tagBuffer);
