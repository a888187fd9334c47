/*
 * Keeps the conversion's effects in memory for its caller. Imports build up the one editor string
 * that an export writes out, and string ids are resolved to text when they arrive.
 */
#include "tools/headless_window.h"

#include <cerrno>

#include "convert/translate_entities.h"
#include "platform/library/crlf_file.h"
#include "platform/system/output_text_file.h"
#include "resources/string_table.h"

namespace {

std::string stringOf(unsigned long id) {
    const char* text = resourceString(id);
    // Building a std::string from a null pointer is undefined, so an id without text becomes an
    // empty string.
    return text ? text : "";
}

}  // namespace

void HeadlessWindow::importText(const IString& fileName) {
    std::string text = importCrLfFile(fileName.c_str());
    if (editorText.empty()) {
        editorText = std::move(text);  // the usual case: no copy of a large text
    } else {
        editorText += text;
    }
}

unsigned long HeadlessWindow::exportText(const IString& fileName) {
    unsigned long written = writeOutputTextFile(fileName.c_str(), editorText,
                                                static_cast<unsigned long>(currentCodePage()));
    // Zero bytes written counts as a failure only if there was text; an empty editor also gives 0.
    if (written == 0 && !editorText.empty()) {
        exportFailure = {fileName.bytes(), FileFault::kWrite, errno};
    }
    return written;
}

void HeadlessWindow::setStatusText(unsigned long stringId) {
    statusText = stringOf(stringId);
}

void HeadlessWindow::showConversionError(unsigned long titleId, const char* text) {
    errorTitle = stringOf(titleId);
    errorText = text;
}

void HeadlessWindow::noteFileFault(const char* fileName, FileFault fault, int error) {
    fileFault = {fileName, fault, error};
}
