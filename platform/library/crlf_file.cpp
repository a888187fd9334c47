#include "platform/library/crlf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/library/atomic_file_write.h"
#include "platform/library/huge_pages.h"
#include "platform/library/iexception.h"
#include "platform/library/posix_io.h"

namespace {

// Appends [in, end) to text with the import's line-end rule; afterCr says
// that the bytes before ended with a CR, whose LF may open these.
void appendNormalized(const char* in, const char* end, std::string& text, bool& afterCr) {
    if (afterCr && in != end && *in == '\n') ++in;
    afterCr = false;
    while (in != end) {
        const void* cr = std::memchr(in, '\r', static_cast<size_t>(end - in));
        const char* stop = cr ? static_cast<const char*>(cr) : end;
        text.append(in, static_cast<size_t>(stop - in));
        if (!cr) return;
        text.push_back('\n');
        in = stop + 1;
        if (in == end) {
            afterCr = true;
            return;
        }
        if (*in == '\n') ++in;
    }
}

// Reads the file open on fd into text with the import's rules, in blocks
// that stay in the cache: each byte is written once, into room the file's
// size fixed beforehand. The last byte read is held back until the next
// block shows it was not the file's last. Answers 0 or the errno of the
// failure; count, the bytes the file held.
int readNormalized(int fd, std::string& text, size_t& count) {
    constexpr size_t kBlock = 256 * 1024;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) return EISDIR;
        if (info.st_size > 1) reserveOnHugePages(text, static_cast<size_t>(info.st_size) - 1);
    }
    std::unique_ptr<char[]> block(new char[kBlock + 1]);
    bool afterCr = false;
    count = 0;
    for (;;) {
        size_t held = count > 0 ? 1 : 0;  // the byte held back, at block[0]
        long n = readSome(fd, block.get() + held, kBlock);
        if (n < 0) return errno;
        if (n == 0) return 0;
        count += static_cast<size_t>(n);
        const char* end = block.get() + held + n - 1;
        appendNormalized(block.get(), end, text, afterCr);
        block[0] = *end;
    }
}

}  // namespace

std::string normalizeLineEnds(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    bool afterCr = false;
    appendNormalized(bytes.data(), bytes.data() + bytes.size(), text, afterCr);
    return text;
}

std::string importCrLfFile(const char* path) {
    int fd = openRetrying(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw accessErrorFromErrno(std::string("importFromFile ") + path, errno);
    std::string text;
    size_t count = 0;
    int error = readNormalized(fd, text, count);
    ::close(fd);
    if (error != 0) throw accessErrorFromErrno(std::string("importFromFile ") + path, error);
    if (count < 2) {
        throw IAccessError(std::string("importFromFile ") + path + ": nothing to load", EIO);
    }
    return text;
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
