/*
 * Sends an export to the printer when the path is exactly "PRN", in capitals, and to
 * exportCrLfFile otherwise.
 */
#include "platform/window/qt/output_text_file.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <string>

#include "platform/library/crlf_file.h"
#include "platform/system/printer.h"
#include "platform/window/qt/editor_codec.h"

namespace {

constexpr char kPrinterDevice[] = "PRN";

unsigned long print(const std::string& bytes) {
    QByteArray utf8 = editorCodec().toText(bytes).toUtf8();
    if (!printPlainText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())))) {
        return 0;
    }
    // Counts the CR LF text, not its UTF-8 form: "A" and a line feed answer 3.
    return static_cast<unsigned long>(bytes.size());
}

}  // namespace

unsigned long writeOutputTextFile(const char* path, std::string_view text) {
    if (std::strcmp(path, kPrinterDevice) != 0) return exportCrLfFile(path, text);
    if (text.empty()) return 0;
    return print(withCrLf(text));
}
