#pragma once
// Where the editor's export writes an output text file: a disk file, or the
// printer device "PRN".

#include <string_view>

// Writes text (bytes of the editor's code page, LF line ends) with every LF
// as CR LF and one closing 0x1A; an empty text writes nothing. Answers the
// number of text bytes (the 0x1A not counted), or 0 when nothing could be
// written.
//
// "PRN" is the default printer: the text goes to the system's spooler as
// UTF-8 through the code page's glyphs, without the 0x1A; no spooler, or one
// that fails, answers 0.
//
// Any other name is a disk file. An existing regular file that can be opened
// for writing, in a directory where a new file can be made, is replaced
// whole (a temporary file beside it, or beside the target of a symbolic
// link, with its permission bits, renamed over it), so a failed write leaves
// it as it was; in every other case the file is opened and written directly.
unsigned long writeOutputTextFile(const char* path, std::string_view text);
