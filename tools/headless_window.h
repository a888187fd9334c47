#pragma once
// A window without a screen for the conversion: the editor is a byte string
// with LF line ends; the status text, the exception box, the file that ended
// a conversion early and a failed export are recorded. The export follows
// the window's output rule ("PRN" is the printer). Used by the command-line
// driver and by the tests.

#include <string>

#include "convert/conversion_window.h"
#include "platform/library/istring.h"

class HeadlessWindow : public ConversionWindow {
  public:
    explicit HeadlessWindow(IString source = {}) : sourceName(std::move(source)) {}

    const IString& conversionSource() const override { return sourceName; }
    void setConvertOk(int ok) override { convertOk = ok; }
    void importText(const IString& fileName) override;
    unsigned long exportText(const IString& fileName) override;
    void setStatusText(unsigned long stringId) override;
    void showConversionError(unsigned long titleId, const char* text) override;
    void noteFileFault(const char* fileName, FileFault fault, int error) override;

    IString sourceName;
    int convertOk = 0;
    std::string editorText;  // bytes of the code page, LF line ends
    std::string statusText;  // empty until set
    std::string errorTitle;  // of the last exception box, empty when none
    std::string errorText;

    // What a file that ended the conversion early, or a failed export, did.
    struct FileFailure {
        std::string fileName;  // empty when nothing failed
        FileFault fault = FileFault::kOpen;
        int error = 0;  // errno
    };
    FileFailure fileFault;      // the file that ended the conversion early
    FileFailure exportFailure;  // an export of a text that did not get written
};
