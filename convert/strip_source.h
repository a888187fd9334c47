#pragma once
// The conversion: one HTML file into plain text, through the stage files.

class ConversionWindow;

// Converts window's source and loads the result into its editor: nine stages
// from the source through the named in-memory stage files into the work file
// "__tmp2__" in the current directory, which the editor then imports. Also
// writes the auto-save file when autoSaveFileName is set, and removes the
// work file unless SaveTemp is on. The work file is made afresh and held
// from its creation until that is done (convert/work_file.h): a conversion
// of another copy of the program in the same folder waits for it.
//
// Answers 1 when the conversion ran to its end, else 0. When the source or a
// stage file cannot be opened, convertOk is set to 0 (for the source, the
// status text says so too). An IAccessError from the window's library calls
// sets conversionFailed, is shown in the window's exception box and answers
// 0; any other exception sets conversionFailed and passes on, running out
// of memory as IOutOfMemory.
int stripSource(ConversionWindow& window);
