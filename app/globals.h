#pragma once
// The process-wide state of the application: option flags, the main frame's
// geometry, the editor font and the global file names. Read and written
// directly, without locks; the menu lock keeps jobs and the main thread
// apart. The flags the conversion reads, conversionFailed and
// autoSaveFileName live with the conversion.

#include "convert/conversion_options.h"
#include "platform/library/istring.h"
#include "platform/window/ifont.h"

// Option flags (0 or 1), each mirroring a check-mark menu item and a settings key.
extern int ToClipboard;    // Exit to Word Processor puts the text on the clipboard
extern int UseUnderscore;  // blanks of a name from marked text become "_"; initially 1
extern int UseSaveDir;     // the default save directory goes in front of output names
extern int UseLoadDir;     // Open File starts in the default load mask

// 1 when the command line names a file to convert at start.
extern int startWithFile;

// The main frame's lower-left corner and size on the desktop, in pels.
extern int Xpoint;
extern int Ypoint;
extern int Xsize;
extern int Ysize;

extern IString sourceFileName;        // the file the next conversion reads
extern IString defaultSaveDirectory;  // ends with the separator once set
extern IString defaultLoadMask;
extern IFont textFont;  // the editor font Save Settings writes
extern IString settingsFileName;
extern IString outputFileName;  // the file the save job writes
extern IString saveExtension;   // without its dot; initially "txt"
