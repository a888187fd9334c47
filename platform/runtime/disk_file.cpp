/*
 * Joins the Stream interface to a POSIX file descriptor through one 128 KiB buffer that serves
 * either reading or writing, as chosen at construction. Reads come in through refill or go
 * straight to the destination through readDirect, and both end in readBlock, which records errors.
 * Writes collect in the buffer until drain sends them out, with each LF expanded on the way when
 * translation is on. A stream not yet read from can hand over its file as a mapping instead, with
 * the descriptor's offset moved past the mapped part.
 */
#include "platform/runtime/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>

#include "platform/library/mapped_file.h"
#include "platform/library/posix_io.h"
#include "platform/runtime/stream.h"

namespace rt {

namespace {

constexpr size_t kBufferSize = 128 * 1024;

class DiskStream final : public Stream {
  public:
    DiskStream(int fd, bool forRead, bool translateLineEnds)
        : fd_(fd), translate_(translateLineEnds), buffer_(new unsigned char[kBufferSize]) {
        canRead = forRead;
        canWrite = !forRead;
        // A writer's window is the whole buffer from the start; a reader gets its window at the
        // first refill.
        if (canWrite) {
            wpos = buffer_.get();
            wend = wpos + kBufferSize;
        }
    }

    // The file mapped, when this reads a regular file and has read nothing
    // of it yet; reads then go on past the mapped bytes.
    std::unique_ptr<MappedFile> mapUnread(size_t minimumSize) {
        if (!canRead || translate_ || rpos != rend || inPushback() || atEnd || failed) {
            return nullptr;
        }
        // A pipe has no offset and answers -1, and an adopted descriptor may already stand further
        // on; both are turned away before anything changes.
        if (::lseek(fd_, 0, SEEK_CUR) != 0) return nullptr;
        std::unique_ptr<MappedFile> mapped = MappedFile::map(fd_, minimumSize);
        // Without this seek the next refill would deliver the mapped bytes a second time.
        if (mapped && ::lseek(fd_, static_cast<off_t>(mapped->size()), SEEK_SET) < 0) {
            return nullptr;
        }
        return mapped;
    }

  private:
    bool refill() override {
        size_t count = readBlock(buffer_.get(), kBufferSize);
        if (count == 0) return false;
        rpos = buffer_.get();
        rend = rpos + count;
        return true;
    }

    size_t readDirect(unsigned char* into, size_t size) override { return readBlock(into, size); }

    // One read of the file; 0 at its end or on an error, which is kept.
    size_t readBlock(unsigned char* into, size_t size) {
        long count = readSome(fd_, into, size);
        if (count <= 0) {
            // Only the first error is kept; later failures leave its errno in place.
            if (count < 0 && !failed) {
                failed = true;
                error = errno;
            }
            return 0;
        }
        return static_cast<size_t>(count);
    }

    bool drain() override {
        const unsigned char* start = buffer_.get();
        size_t size = static_cast<size_t>(wpos - start);
        // The size is taken before this reset. The buffer counts as empty even if the write then
        // fails, so those bytes are not sent again.
        wpos = buffer_.get();
        return translate_ ? writeTranslated(start, size) : writeAll(fd_, start, size);
    }

    // Writes each LF as CR LF, through a staging buffer twice the size of
    // the stream's so one write call takes the whole buffer. Sixteen bytes
    // are stored at a time, up to the first LF among them; the room past
    // what is kept is written over after.
    bool writeTranslated(const unsigned char* data, size_t size) {
        // Sized for a full buffer of nothing but LFs: 131072 bytes in, 262144 out. It is allocated
        // at the first translated write and reused.
        if (!staging_) staging_.reset(new unsigned char[2 * kBufferSize + 16]);
        unsigned char* out = staging_.get();
        const unsigned char* end = data + size;
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n');
        while (end - data >= 16) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
            unsigned lineEnds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
            if (lineEnds == 0) {
                data += 16;
                out += 16;
                continue;
            }
            // The lowest set bit is the first LF. For "ab", LF, "cd" at is 2: out advances by 4
            // over a, b, CR, LF, and data by 3, so the next load starts at c.
            unsigned at = static_cast<unsigned>(__builtin_ctz(lineEnds));
            out[at] = '\r';
            out[at + 1] = '\n';
            out += at + 2;
            data += at + 1;
        }
#endif
        // Handles the last 15 bytes or fewer after the SSE2 loop, or the whole buffer where SSE2
        // is absent.
        while (data < end) {
            const void* lf = std::memchr(data, '\n', static_cast<size_t>(end - data));
            const unsigned char* stop = lf ? static_cast<const unsigned char*>(lf) : end;
            std::memcpy(out, data, static_cast<size_t>(stop - data));
            out += stop - data;
            if (!lf) break;
            *out++ = '\r';
            *out++ = '\n';
            data = stop + 1;
        }
        return writeAll(fd_, staging_.get(), static_cast<size_t>(out - staging_.get()));
    }

    int release() override {
        return ::close(fd_) == 0 ? 0 : -1;
    }

    int fd_;
    bool translate_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::unique_ptr<unsigned char[]> staging_;
};

int openFlags(DiskOpenMode mode) {
    switch (mode) {
        case DiskOpenMode::kRead:
            return O_RDONLY;
        case DiskOpenMode::kTruncate:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case DiskOpenMode::kAppend:
            return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

}  // namespace

Stream* openDiskFile(const char* path, DiskOpenMode mode, bool translateLineEnds) {
    int fd = openRetrying(path, openFlags(mode) | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        // A read-only open of a directory succeeds, so it is refused here; errno is set after
        // close, which could change it.
        errno = EISDIR;
        return nullptr;
    }
    return new DiskStream(fd, mode == DiskOpenMode::kRead, translateLineEnds);
}

std::unique_ptr<MappedFile> mapUnread(Stream* stream, size_t minimumSize) {
    // A null stream or one of another kind gives a null cast, and so no mapping.
    auto* disk = dynamic_cast<DiskStream*>(stream);
    return disk ? disk->mapUnread(minimumSize) : nullptr;
}

Stream* adoptDiskFile(int fd, bool forRead, bool translateLineEnds) {
    return new DiskStream(fd, forRead, translateLineEnds);
}

}  // namespace rt
