#include "crlf_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "iexception.h"
#include "posix_io.h"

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

unsigned long writeCrLfText(int fd, std::string_view text) {
    static constexpr size_t kChunk = 64 * 1024;
    std::string out;
    out.reserve(kChunk + 2);
    unsigned long written = 0;
    auto drain = [&]() {
        if (!writeAll(fd, out.data(), out.size())) return false;
        written += static_cast<unsigned long>(out.size());
        out.clear();
        return true;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        const void* lf = std::memchr(text.data() + pos, '\n', text.size() - pos);
        size_t end = lf ? static_cast<const char*>(lf) - text.data() : text.size();
        while (pos < end) {
            size_t take = std::min(end - pos, kChunk - std::min(out.size(), kChunk));
            out.append(text, pos, take);
            pos += take;
            if (out.size() >= kChunk && !drain()) return 0;
        }
        if (lf) {
            out.append("\r\n");
            ++pos;
            if (out.size() >= kChunk && !drain()) return 0;
        }
    }
    if (!drain()) return 0;
    if (!writeAll(fd, "\x1a", 1)) return 0;
    return written;
}

unsigned long exportCrLfFile(const char* path, std::string_view text) {
    if (text.empty()) return 0;
    int fd = openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return 0;
    unsigned long count = writeCrLfText(fd, text);
    if (::close(fd) != 0) return 0;
    return count;
}
