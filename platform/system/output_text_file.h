#pragma once
// Where the editor's export writes an output text file: a disk file, or the
// printer device "PRN". The window's editor and the headless one share it.

#include <string_view>

// Writes text (bytes of codePage, LF line ends) with every LF as CR LF and
// one closing 0x1A; an empty text writes nothing. Answers the number of text
// bytes (the 0x1A not counted), or 0 with errno set when they could not all
// be written (an empty text answers 0 with errno 0).
//
// "PRN" is the default printer, never a file of that name: the text goes to
// the system's spooler as UTF-8 through the code page's glyphs, without the
// 0x1A; no spooler (ENOENT), or one that fails (EIO), answers 0.
//
// Any other name is a disk file, written by atomicFileWrite's rules: whole
// or not at all where it can be replaced or made, in place otherwise.
unsigned long writeOutputTextFile(const char* path, std::string_view text, unsigned long codePage);
