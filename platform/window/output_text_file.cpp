/*
 * Turns line ends into CR LF and sends the result to the printer, when the path is exactly the
 * device name, or to a file with a byte 0x1A appended. Both ways answer the number of converted
 * bytes, and 0 for failure or an empty text.
 */
#include "platform/window/output_text_file.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <string>

#include "platform/library/atomic_file_write.h"
#include "platform/system/printer.h"
#include "platform/window/editor_codec.h"

namespace {

constexpr char kPrinterDevice[] = "PRN";

// The text with every LF as CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    // Room for about one added CR per 16 bytes; a text with shorter lines just makes the string
    // grow.
    out.reserve(text.size() + text.size() / 16 + 2);
    while (!text.empty()) {
        const void* lf = std::memchr(text.data(), '\n', text.size());
        size_t line =
            lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        out.append(text.substr(0, line));
        // A last line without LF gets no line end: "a\nb" becomes the four bytes "a\r\nb".
        if (!lf) break;
        out.append("\r\n");
        text.remove_prefix(line + 1);
    }
    return out;
}

unsigned long print(const std::string& bytes) {
    QByteArray utf8 = editorCodec().toText(bytes).toUtf8();
    if (!printPlainText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())))) {
        return 0;
    }
    // Counts the bytes before the conversion to UTF-8, to agree with the file's count.
    return static_cast<unsigned long>(bytes.size());
}

}  // namespace

unsigned long writeOutputTextFile(const char* path, std::string_view text) {
    if (text.empty()) return 0;
    std::string bytes = withCrLf(text);
    if (std::strcmp(path, kPrinterDevice) == 0) return print(bytes);
    bytes.push_back('\x1a');
    if (atomicFileWrite(path, bytes) != 0) return 0;
    // The appended byte is not counted.
    return static_cast<unsigned long>(bytes.size() - 1);
}
