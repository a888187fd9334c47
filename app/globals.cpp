#include "app/globals.h"

int ToClipboard = 0;
int UseUnderscore = 1;
int UseSaveDir = 0;
int UseLoadDir = 0;

int startWithFile = 0;

int Xpoint = 100;
int Ypoint = 100;
int Xsize = 500;
int Ysize = 320;

// Constructed in this order (autoSaveFileName lives with the conversion, and
// textFont takes the desktop's default font when first asked).
IString sourceFileName;
IString defaultSaveDirectory;
IString defaultLoadMask;
IFont textFont(nullptr);
IString settingsFileName;
IString outputFileName;
IString saveExtension("txt");
