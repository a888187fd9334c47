#pragma once
// The name the two save commands propose for the output file: from the
// marked text when that yields a name, else from the source file's name with
// its HTML extension replaced by the save extension; the default save folder
// in front when it is enabled and set. '/' separates folders.

#include "platform/library/istring.h"

struct OutputNameInputs {
    bool hasSelection = false;
    IString selection;  // the marked text in the editor's code page
    IString sourceName;
    int useUnderscore = 1;
    int useSaveDir = 0;
    IString saveDirectory;  // joined to the name with no separator added
    IString saveExtension;  // without its dot; may be empty
};

// Turns a name made from the editor's code-page text into the locale's
// encoding, after the naming rules have run on the code-page bytes.
using CodePageNameConverter = IString (*)(const IString& codePageName);

IString proposedOutputName(const OutputNameInputs& inputs, CodePageNameConverter toLocaleName);
