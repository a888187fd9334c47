#include "platform/library/crlf_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/library/atomic_file_write.h"
#include "platform/library/huge_pages.h"
#include "platform/library/iexception.h"
#include "platform/library/mapped_file.h"
#include "platform/library/parallel_parts.h"
#include "platform/library/posix_io.h"

namespace {

// Writes [in, end) with the import's line-end rule at out, which is in or
// lies before it, writing nothing at or past outEnd; answers the end of what
// was written, or nullptr when the text would pass outEnd. Written in place
// the text can only get shorter, so the write never passes the read.
char* normalizeInto(const char* in, const char* end, char* out, const char* outEnd) {
    while (in < end) {
        const void* cr = std::memchr(in, '\r', static_cast<size_t>(end - in));
        const char* stop = cr ? static_cast<const char*>(cr) : end;
        if (static_cast<size_t>(stop - in) + (cr ? 1 : 0) > static_cast<size_t>(outEnd - out)) {
            return nullptr;
        }
        if (out != in) std::memmove(out, in, static_cast<size_t>(stop - in));
        out += stop - in;
        if (!cr) break;
        *out++ = '\n';
        in = stop + 1;
        if (in < end && *in == '\n') ++in;
    }
    return out;
}

// How many bytes the rule drops from [in, end): one per CR LF pair.
size_t droppedBytes(const char* in, const char* end) {
    size_t dropped = 0;
    for (;;) {
        const void* cr = std::memchr(in, '\r', static_cast<size_t>(end - in));
        if (!cr) return dropped;
        in = static_cast<const char*>(cr) + 1;
        if (in < end && *in == '\n') ++dropped;
    }
}

// A large text is cut into parts of at least this many bytes, at most
// kMostParts of them, each normalised on a thread of its own.
constexpr size_t kPartAtLeast = 2 * 1024 * 1024;
constexpr size_t kMostParts = 8;

// The first place in [from, end) just past an LF at or after from + step,
// or end.
const char* pastLineEndAfter(const char* from, const char* end, size_t step) {
    if (static_cast<size_t>(end - from) <= step) return end;
    const void* lf = std::memchr(from + step, '\n', static_cast<size_t>(end - from - step));
    return lf ? static_cast<const char*>(lf) + 1 : end;
}

// The parts' bounds: each part after the first starts just past an LF, so
// no CR LF pair is cut; a part may be empty.
std::vector<const char*> partBounds(const char* bytes, size_t size) {
    size_t parts = std::clamp<size_t>(size / kPartAtLeast, 1, kMostParts);
    const char* end = bytes + size;
    std::vector<const char*> bounds{bytes};
    for (size_t i = 1; i < parts; ++i) {
        const char* at = bytes + i * (size / parts);
        bounds.push_back(at <= bounds.back() ? bounds.back() : pastLineEndAfter(at, end, 0));
    }
    bounds.push_back(end);
    return bounds;
}

// Normalises a part of a mapped file a piece at a time, letting the mapping
// go of each piece once it is read, so the file's pages do not add to the
// memory the import holds beside the text. False when the part's text does
// not fill [out, outEnd) exactly.
bool normalizeMappedPart(const char* from, const char* end, char* out, const char* outEnd) {
    constexpr size_t kPiece = 1024 * 1024;
    const auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    while (from < end) {
        const char* to = pastLineEndAfter(from, end, kPiece);
        out = normalizeInto(from, to, out, outEnd);
        if (!out) return false;
        uintptr_t first = (reinterpret_cast<uintptr_t>(from) + pageSize - 1) & ~(pageSize - 1);
        uintptr_t last = reinterpret_cast<uintptr_t>(to) & ~(pageSize - 1);
        if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
        from = to;
    }
    return out == outEnd;
}

[[noreturn]] void throwImportError(const char* path, int error) {
    throw accessErrorFromErrno(std::string("importFromFile ") + path, error);
}

// The text of a mapped file: every byte but the last, normalised part by
// part, each part on a thread of its own from the file's pages straight
// into its place in the text; so the kernel also clears a large text's
// room on several threads at once. False, text undefined, when a part's
// text is not the size its count of CR LF pairs gave: the file changed
// between the count and the copy, and is then read instead.
bool importMapped(const char* path, const MappedFile& file, std::string& text) {
    const char* bytes = reinterpret_cast<const char*>(file.data());
    std::vector<const char*> bounds = partBounds(bytes, file.size() - 1);
    size_t parts = bounds.size() - 1;
    std::vector<size_t> dropped(parts, 0);
    runInParts(parts, [&](size_t i) { dropped[i] = droppedBytes(bounds[i], bounds[i + 1]); });
    std::vector<size_t> offsets(parts + 1, 0);
    for (size_t i = 0; i < parts; ++i) {
        offsets[i + 1] = offsets[i] + static_cast<size_t>(bounds[i + 1] - bounds[i]) - dropped[i];
    }
    // The room's size is taken from offsets, not from the call: the C++
    // library here hands the operation the room's capacity instead.
    const size_t size = offsets[parts];
    std::vector<char> filled(parts, 0);
    text.resize_and_overwrite(size, [&](char* room, size_t) {
        if (size >= 2 * kHugePageSize) adviseHugePages(room, size);
        runInParts(parts, [&](size_t i) {
            filled[i] = normalizeMappedPart(bounds[i], bounds[i + 1], room + offsets[i],
                                            room + offsets[i + 1]);
        });
        return size;
    });
    if (file.cut()) throwImportError(path, EIO);
    return std::find(filled.begin(), filled.end(), 0) == filled.end();
}

}  // namespace

std::string normalizeLineEnds(std::string_view bytes) {
    std::string text(bytes);
    char* start = text.data();
    char* end = start + text.size();
    text.resize(static_cast<size_t>(normalizeInto(start, end, start, end) - start));
    return text;
}

// A regular file is mapped; any other is read, and so is one that changed
// while mapped.
std::string importCrLfFile(const char* path) {
    int fd = openRetrying(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) throwImportError(path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string bytes;
    if (std::unique_ptr<MappedFile> mapped = MappedFile::map(fd, 2)) {
        if (importMapped(path, *mapped, bytes)) return bytes;
        if (::lseek(fd, 0, SEEK_SET) != 0) throwImportError(path, errno);
    }
    if (int error = readAll(fd, bytes)) throwImportError(path, error);
    if (bytes.size() < 2) {
        throw IAccessError(std::string("importFromFile ") + path + ": nothing to load", EIO);
    }
    char* start = bytes.data();
    char* end = start + bytes.size() - 1;
    bytes.resize(static_cast<size_t>(normalizeInto(start, end, start, end) - start));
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
