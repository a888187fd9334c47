#include "crlf_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "iexception.h"
#include "posix_io.h"

std::string normalizeLineEnds(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        const void* cr = std::memchr(bytes.data() + pos, '\r', bytes.size() - pos);
        size_t end = cr ? static_cast<const char*>(cr) - bytes.data() : bytes.size();
        text.append(bytes, pos, end - pos);
        if (!cr) break;
        text.push_back('\n');
        pos = end + 1;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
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
    return normalizeLineEnds(bytes);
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
