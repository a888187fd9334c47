/*
 * Does the stream work that needs more than a pointer step: opening by mode string, refilling,
 * draining, push-back, and the block and line calls built on them. A read empties its window
 * first, then leaves push-back if it is in it, and only then asks the stream's own refill or
 * readDirect. A write fills its window, and makeRoom drains it when full. Once failed is set no
 * further refill or drain is made, though bytes already in the read window can still be taken.
 */
#include "platform/runtime/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/runtime/disk_file.h"
#include "platform/runtime/memory_file.h"

namespace rt {

namespace {

struct OpenMode {
    bool read = false;
    bool truncate = false;  // "w"
    bool append = false;    // "a"
    bool binary = false;
    bool memory = false;
};

// Parses "r", "rb", "w", "wb", "a", "ab", each optionally followed by one
// blank and "type=memory". Anything else is refused.
bool parseMode(std::string_view text, OpenMode& mode) {
    constexpr std::string_view kMemory = " type=memory";
    // The suffix is cut off first, so what is left is checked alike for both kinds of file: "rb
    // type=memory" leaves "rb", while " type=memory" alone leaves nothing and is refused.
    if (text.size() >= kMemory.size() && text.substr(text.size() - kMemory.size()) == kMemory) {
        mode.memory = true;
        text.remove_suffix(kMemory.size());
    }
    if (text.empty() || text.size() > 2) return false;
    switch (text[0]) {
        case 'r':
            mode.read = true;
            break;
        case 'w':
            mode.truncate = true;
            break;
        case 'a':
            mode.append = true;
            break;
        default:
            return false;
    }
    if (text.size() == 2) {
        if (text[1] != 'b') return false;
        mode.binary = true;
    }
    // With append refused for memory files, parsed.read alone tells fopen's two memory modes
    // apart.
    return !(mode.memory && mode.append);
}

// Sets the error indicator, keeping the errno of the first failure.
void setFailed(Stream* stream, int error) {
    if (!stream->failed) stream->error = error;
    stream->failed = true;
}

void leavePushback(Stream* stream) {
    stream->rpos = stream->savedRpos;
    stream->rend = stream->savedRend;
    stream->savedRpos = stream->savedRend = nullptr;
}

}  // namespace

// Hands a full write window on; false, with the error indicator set, when
// that leaves no room.
bool makeRoom(Stream* stream) {
    if (stream->failed) return false;
    // A std::bad_alloc thrown by drain passes through without setting the indicator, so a later
    // write can try again.
    if (!stream->canWrite) {
        setFailed(stream, EBADF);
    } else if (!stream->drain()) {
        setFailed(stream, errno);
    } else if (stream->wpos == stream->wend) {
        // A drain that reports success but leaves no room must count as an error, or the loop in
        // write would never advance.
        setFailed(stream, ENOMEM);
    }
    return !stream->failed;
}

Stream* fopen(const char* name, const char* mode) {
    OpenMode parsed;
    if (!name || !mode || !parseMode(mode, parsed)) {
        errno = EINVAL;
        return nullptr;
    }
    if (parsed.memory) return openMemoryFile(name, parsed.read);
    DiskOpenMode disk = parsed.read     ? DiskOpenMode::kRead
                        : parsed.append ? DiskOpenMode::kAppend
                                        : DiskOpenMode::kTruncate;
    // The last argument asks for LF to CR LF translation: true for "w" and "a", false for "wb",
    // "ab" and every read.
    return openDiskFile(name, disk, !parsed.binary && !parsed.read);
}

int underflow(Stream* stream) {
    // The interrupted window may still hold unread bytes. They are served before any refill, which
    // sets a new window and would lose them.
    if (stream->inPushback()) {
        leavePushback(stream);
        if (stream->rpos != stream->rend) return *stream->rpos++;
    }
    if (stream->atEnd || stream->failed || !stream->canRead) {
        // Reading a failed or write-only stream also counts as meeting the end, so a loop on feof
        // stops.
        stream->atEnd = true;
        return kEof;
    }
    if (!stream->refill()) {
        stream->atEnd = true;
        return kEof;
    }
    return *stream->rpos++;
}

std::span<const unsigned char> readable(Stream* stream) {
    if (stream->rpos == stream->rend) {
        if (underflow(stream) == kEof) return {};
        // underflow has already consumed the byte it answered; one step back puts it into the span
        // again.
        --stream->rpos;
    }
    return {stream->rpos, static_cast<size_t>(stream->rend - stream->rpos)};
}

int ungetc(int byte, Stream* stream) {
    if (byte == kEof) return kEof;
    // Push-back fills its two-byte array from the back. The first byte goes to pushback[1], the
    // second to pushback[0], and a third is refused because rpos then stands at the start. The
    // interrupted window is saved only on the first push; saving it again would overwrite it with
    // the push-back window.
    if (stream->inPushback()) {
        if (stream->rpos == stream->pushback) return kEof;
    } else {
        stream->savedRpos = stream->rpos;
        stream->savedRend = stream->rend;
        stream->rpos = stream->rend = stream->pushback + sizeof stream->pushback;
    }
    *--stream->rpos = static_cast<unsigned char>(byte);
    stream->atEnd = false;
    return static_cast<unsigned char>(byte);
}

size_t getLine(char* buffer, size_t size, Stream* stream) {
    if (size == 0) return 0;
    // One byte is kept for the NUL. With size 4 and input "abcdef" the room is 3: "abc" is stored,
    // 3 is answered, and "def" stays for the next call.
    size_t room = size - 1;
    size_t count = 0;
    while (count < room) {
        std::span<const unsigned char> bytes = readable(stream);
        if (bytes.empty()) break;
        size_t take = std::min(bytes.size(), room - count);
        const void* lf = std::memchr(bytes.data(), '\n', take);
        // The LF itself is taken too: in "ab\ncd" it is found at offset 2, so take becomes 3.
        if (lf) take = static_cast<const unsigned char*>(lf) - bytes.data() + 1;
        std::memcpy(buffer + count, bytes.data(), take);
        consume(stream, take);
        count += take;
        if (lf) break;
    }
    buffer[count] = '\0';
    return count;
}

char* fgets(char* buffer, int size, Stream* stream) {
    if (size <= 0) return nullptr;
    size_t count = getLine(buffer, static_cast<size_t>(size), stream);
    // With size 1 there is room for the NUL only, so an empty string is the full answer and not a
    // sign of the end.
    return count > 0 || size == 1 ? buffer : nullptr;
}

int overflow(Stream* stream, int byte) {
    if (!makeRoom(stream)) return kEof;
    *stream->wpos++ = static_cast<unsigned char>(byte);
    return static_cast<unsigned char>(byte);
}

size_t Stream::readDirect(unsigned char* into, size_t size) {
    if (!refill()) return 0;
    size_t take = std::min(size, static_cast<size_t>(rend - rpos));
    std::memcpy(into, rpos, take);
    rpos += take;
    return take;
}

size_t readInto(Stream* stream, unsigned char* into, size_t size) {
    if (size == 0) return 0;
    // Used-up push-back is left before the window is tested, so the bytes behind it come next.
    // What the window holds is answered alone, even if it is less than size: one pushed-back byte
    // gives a count of 1.
    if (stream->rpos == stream->rend && stream->inPushback()) leavePushback(stream);
    if (stream->rpos != stream->rend) {
        size_t take = std::min(size, static_cast<size_t>(stream->rend - stream->rpos));
        std::memcpy(into, stream->rpos, take);
        stream->rpos += take;
        return take;
    }
    if (stream->atEnd || stream->failed || !stream->canRead) {
        stream->atEnd = true;
        return 0;
    }
    size_t count = stream->readDirect(into, size);
    if (count == 0) stream->atEnd = true;
    return count;
}

std::span<unsigned char> writeRoom(Stream* stream) {
    if (stream->wpos == stream->wend && !makeRoom(stream)) return {};
    return {stream->wpos, static_cast<size_t>(stream->wend - stream->wpos)};
}

size_t write(const void* data, size_t size, Stream* stream) {
    const unsigned char* from = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        // Room is made only when another byte needs it; a window filled exactly by the last bytes
        // stays undrained until the next write or flush.
        if (stream->wpos == stream->wend && !makeRoom(stream)) break;
        size_t take = std::min(size - done, static_cast<size_t>(stream->wend - stream->wpos));
        std::memcpy(stream->wpos, from + done, take);
        stream->wpos += take;
        done += take;
    }
    return done;
}

size_t copyFrom(const void* data, size_t size, Stream* input, Stream* output) {
    // Shorter runs are copied: a segment costs more than a few bytes.
    constexpr size_t kShareAtLeast = 256;
    // Sharing may be declined, and the bytes are then copied like a short run.
    if (size >= kShareAtLeast && shareMemoryBytes(data, size, input, output)) return size;
    return write(data, size, output);
}

int fputs(const char* text, Stream* stream) {
    size_t length = std::strlen(text);
    return write(text, length, stream) == length ? 0 : kEof;
}

int fflush(Stream* stream) {
    if (!stream->canWrite) return 0;
    if (stream->failed) return kEof;
    try {
        if (!stream->drain()) {
            setFailed(stream, errno);
            return kEof;
        }
    } catch (const std::bad_alloc&) {
        // The drain handed every byte over before it looked for room for
        // more, which a flush does not need; the next write asks again.
    }
    return 0;
}

int fclose(Stream* stream) {
    int flushed = fflush(stream);
    // Release and delete follow even after a failed flush, so the stream is gone whatever the
    // answer.
    int released = stream->release();
    delete stream;
    return flushed == 0 && released == 0 ? 0 : kEof;
}

}  // namespace rt
