#include "tools/headless_window.h"

#include "platform/library/crlf_file.h"
#include "resources/string_table.h"

namespace {

std::string stringOf(unsigned long id) {
    const char* text = resourceString(id);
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
    return exportCrLfFile(fileName.c_str(), editorText);
}

void HeadlessWindow::setStatusText(unsigned long stringId) {
    statusText = stringOf(stringId);
}

void HeadlessWindow::showConversionError(unsigned long titleId, const char* text) {
    errorTitle = stringOf(titleId);
    errorText = text;
}
