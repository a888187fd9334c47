#include "platform/library/crlf_file.h"

#include <cerrno>
#include <cstring>

#include "platform/library/atomic_file_write.h"
#include "platform/library/iexception.h"
#include "platform/library/posix_io.h"

namespace {

// Rewrites bytes in place with the import's line-end rule; the text can only
// get shorter, so the write position never passes the read position.
void normalizeInPlace(std::string& bytes) {
    char* out = bytes.data();
    const char* in = bytes.data();
    const char* end = in + bytes.size();
    while (in < end) {
        const void* cr = std::memchr(in, '\r', static_cast<size_t>(end - in));
        const char* stop = cr ? static_cast<const char*>(cr) : end;
        if (out != in) std::memmove(out, in, static_cast<size_t>(stop - in));
        out += stop - in;
        if (!cr) break;
        *out++ = '\n';
        in = stop + 1;
        if (in < end && *in == '\n') ++in;
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
}

}  // namespace

std::string normalizeLineEnds(std::string_view bytes) {
    std::string text(bytes);
    normalizeInPlace(text);
    return text;
}

std::string importCrLfFile(const char* path) {
    std::string bytes;
    int error = readWholeFile(path, bytes);
    if (error != 0) throw accessErrorFromErrno(std::string("importFromFile ") + path, error);
    if (bytes.size() < 2) {
        throw IAccessError(std::string("importFromFile ") + path + ": nothing to load", EIO);
    }
    bytes.pop_back();
    normalizeInPlace(bytes);
    return bytes;
}

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    while (!text.empty()) {
        const void* lf = std::memchr(text.data(), '\n', text.size());
        size_t line =
            lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        out.append(text.substr(0, line));
        if (!lf) break;
        out.append("\r\n");
        text.remove_prefix(line + 1);
    }
    return out;
}

unsigned long exportCrLfFile(const char* path, std::string_view text) {
    if (text.empty()) return 0;
    std::string bytes = withCrLf(text);
    bytes.push_back('\x1a');
    if (int error = atomicFileWrite(path, bytes)) {
        errno = error;
        return 0;
    }
    return static_cast<unsigned long>(bytes.size() - 1);
}
