#pragma once
// The characters with which the editor shows the bytes of code pages 437 and
// 850: the code page's printable characters, and for the bytes 0x01-0x1F
// (but TAB, LF and CR) and 0x7F the code page's display glyphs. Each table
// gives 256 different characters, so a text maps back to the same bytes.

#include <string>
#include <string_view>

// The table for 850 when codePage is 850, else the one for 437.
const char16_t* codePageGlyphs(unsigned long codePage);

// The bytes as UTF-8, each through the table of codePage.
std::string codePageToUtf8(std::string_view bytes, unsigned long codePage);
