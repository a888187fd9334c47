#pragma once
// The file dialog: the window system's standard dialog for choosing a file
// to open or a name to save under, always the toolkit's own (never a
// desktop's native one), so that it behaves alike everywhere. Modal to its
// owner and centred on it; no title or button texts of the program's own.
//
// The initial file name (bytes in the locale's encoding, any length, handed
// over whole) decides where the dialog starts (qt/file_dialog_start.h): in
// Open mode a name with a wildcard is a pattern that filters the list,
// regardless of letter case; in Save As mode it is always a name. Save As
// asks no question about an existing file and adds no suffix: the caller
// decides what to do with the name.

#include "platform/library/istring.h"
#include "platform/window/style_bits.h"

class IWindow;

class IFileDialog {
  public:
    class Settings {
      public:
        // Open mode, no initial file name, every text empty, no position.
        Settings() = default;
        Settings& setOpenDialog();
        Settings& setSaveAsDialog();
        Settings& setFileName(const char* fileName);

        bool isOpenDialog() const { return openDialog_; }
        const IString& fileName() const { return fileName_; }

      private:
        bool openDialog_ = true;
        IString fileName_;
    };

    using Style = StyleBits<IFileDialog>;
    static Style defaultStyle();

    // Runs the dialog modally and returns when the user has ended it. parent
    // is the desktop; owner the window it is modal to (the desktop or
    // nullptr: none). Main thread only, as every modal run.
    IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings,
                const Style& style = defaultStyle());

    // True when the user confirmed a file.
    bool pressedOK() const { return pressedOK_; }
    // The system's return code: 0 for a dialog that ran.
    unsigned long returnCode() const { return 0; }
    // The absolute path of the chosen file (index 0) in the locale's
    // encoding; empty when none was chosen or for another index.
    IString fileName(unsigned long index = 0) const;

  private:
    bool pressedOK_ = false;
    IString fileName_;
};
