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
// number of text bytes written (the 0x1A not counted), or 0 when the file
// cannot be written.
//
// An existing regular file that can be opened for writing, in a directory
// where a new file can be made, is replaced whole (a temporary file beside
// it, or beside the target of a symbolic link, with its permission bits,
// renamed over it), so a failed write leaves it as it was; in every other
// case the file is created or emptied and written directly.
unsigned long exportCrLfFile(const char* path, std::string_view text);
