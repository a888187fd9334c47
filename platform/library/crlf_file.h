#pragma once
// The editor's file format ("CR-LF format"). In memory the editor's text is a
// byte string whose line ends are single LF bytes; on disk every line end is
// CR LF and an output text file closes with one byte 0x1A.

#include <string>
#include <string_view>

// Reads the file at path for loading into an editor: every byte but the last,
// with each CR LF pair, each lone CR and each lone LF turned into one LF.
// Throws IAccessError when the file cannot be opened or read, or holds fewer
// than two bytes (then nothing can be loaded).
std::string importCrLfFile(const char* path);

// Turns raw bytes into editor text with the import's line-end rule, without
// dropping anything.
std::string normalizeLineEnds(std::string_view bytes);

// The text with every LF written as CR LF.
std::string withCrLf(std::string_view text);

// Writes text as an output text file: every LF as CR LF, every other byte as
// it is, then one 0x1A. An empty text opens and writes nothing. Answers the
// number of text bytes written (the 0x1A not counted), or 0 with errno set
// when they could not all be written. The file is written by
// atomicFileWrite's rules: whole or not at all where it can be replaced or
// made, in place otherwise (see atomic_file_write.h).
unsigned long exportCrLfFile(const char* path, std::string_view text);
