#pragma once
// What the conversion needs of the window it converts for: the name of the
// source, the outcome flag, the editor (load the work file, export to the
// auto-save file), the status text of the title, and an owner for its
// exception box. The main window implements it; tests and the command-line
// driver use a headless one.
//
// The conversion calls these from its own thread; an implementation that
// owns real windows carries each call over to the window's thread.

#include "platform/library/istring.h"

// How a file ended a conversion early.
enum class FileFault { kOpen, kRead, kWrite };

class ConversionWindow {
  public:
    // The HTML file to convert.
    virtual const IString& conversionSource() const = 0;

    virtual void setConvertOk(int ok) = 0;

    // Inserts the file into the editor at the cursor (CR-LF format: every
    // byte but the last). Throws IAccessError when the file cannot be read.
    virtual void importText(const IString& fileName) = 0;

    // Writes the editor's text as an output text file; answers the count of
    // text bytes written, or 0.
    virtual unsigned long exportText(const IString& fileName) = 0;

    // Sets the view text of the title to string stringId.
    virtual void setStatusText(unsigned long stringId) = 0;

    // Shows an information box with an OK button, owned by this window and
    // titled with string titleId; returns when it is dismissed.
    virtual void showConversionError(unsigned long titleId, const char* text) = 0;

    // Told, before the conversion ends early, which file ended it and the
    // errno: one that could not be opened, read whole or written whole. A
    // window shows nothing of it beyond the status text; the command-line
    // driver names it.
    virtual void noteFileFault(const char* fileName, FileFault fault, int error) {
        (void)fileName;
        (void)fault;
        (void)error;
    }

  protected:
    ~ConversionWindow() = default;
};
