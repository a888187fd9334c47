/*
 * Sends exported text to the printer for the exact name "PRN" and to a disk file for any other.
 */
#include "platform/system/output_text_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/library/crlf_file.h"
#include "platform/system/code_page_glyphs.h"
#include "platform/system/printer.h"

namespace {

constexpr char kPrinterDevice[] = "PRN";

unsigned long print(const std::string& bytes, unsigned long codePage) {
    if (!printPlainText(codePageToUtf8(bytes, codePage))) return 0;
    // Counts code page bytes after the CR LF change, not the UTF-8 bytes sent.
    return static_cast<unsigned long>(bytes.size());
}

}  // namespace

unsigned long writeOutputTextFile(const char* path, std::string_view text, unsigned long codePage) {
    // Cleared so that 0 for an empty text differs from a failure.
    errno = 0;
    if (std::strcmp(path, kPrinterDevice) != 0) return exportCrLfFile(path, text);
    if (text.empty()) return 0;
    return print(withCrLf(text), codePage);
}
