#pragma once
// Byte and line streams over two kinds of file: disk files, and the named
// in-memory files of the process, chosen by " type=memory" at the end of the
// open mode ("rb type=memory"). The calls mirror the C library's stdio so the
// conversion reads as it is described, but live in namespace rt.
//
// A stream belongs to one thread at a time. The byte read and write are an
// inline compare and pointer step; only a buffer refill or drain leaves it.
//
// End and error indicators are sticky. A read error also sets the end
// indicator, so every "read until feof" loop ends on it.

#include <cstddef>
#include <span>

namespace rt {

inline constexpr int kEof = -1;

class Stream {
  public:
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Read window: bytes ready to be read are [rpos, rend).
    unsigned char* rpos = nullptr;
    unsigned char* rend = nullptr;
    // Write window: room to write is [wpos, wend).
    unsigned char* wpos = nullptr;
    unsigned char* wend = nullptr;

    bool atEnd = false;
    bool failed = false;
    int error = 0;  // the errno of the first read or write error
    bool canRead = false;
    bool canWrite = false;

    // Push-back: while bytes are pushed back, the read window points into
    // pushback and the interrupted window waits in savedRpos/savedRend.
    unsigned char pushback[2] = {};
    unsigned char* savedRpos = nullptr;
    unsigned char* savedRend = nullptr;
    bool inPushback() const { return rend == pushback + sizeof pushback; }

    virtual ~Stream() = default;

  protected:
    Stream() = default;

  private:
    friend int underflow(Stream*);
    friend int overflow(Stream*, int);
    friend std::span<const unsigned char> readable(Stream*);
    friend size_t write(const void*, size_t, Stream*);
    friend int fflush(Stream*);
    friend int fclose(Stream*);
    friend bool makeRoom(Stream*);
    friend size_t readInto(Stream*, unsigned char*, size_t);

    // Sets a new read window; false at the end of the file or on an error
    // (then `failed` is set).
    virtual bool refill() = 0;
    // Hands the bytes written so far on to the file and leaves a write window
    // with room; false on an error. std::bad_alloc when no memory can be had
    // for the room, once every byte is handed over.
    virtual bool drain() = 0;
    // Releases what the stream holds; answers 0 or -1.
    virtual int release() = 0;
    // Reads at most size bytes straight into into, past the read window,
    // which is empty; answers how many, 0 at the end of the file or on an
    // error (then `failed` is set). Streams without a faster way refill and
    // copy.
    virtual size_t readDirect(unsigned char* into, size_t size);
};

// Opens name with mode ("r", "rb", "w", "wb", "a", "ab", optionally followed
// by " type=memory"). Answers a new stream, or nullptr with errno set.
// Memory files accept only the read and write modes and never translate.
// A disk file in text mode ("w", "a" without "b") stores each LF written as
// CR LF; a text-mode read translates nothing.
Stream* fopen(const char* name, const char* mode);

// Out-of-line halves of the inline calls.
int underflow(Stream* stream);
int overflow(Stream* stream, int byte);

// Reads one byte, 0..255, or kEof at the end (which sets the end indicator).
inline int fgetc(Stream* stream) {
    return stream->rpos != stream->rend ? *stream->rpos++ : underflow(stream);
}

// Writes one byte; answers it, or kEof on a failure.
inline int fputc(int byte, Stream* stream) {
    if (stream->wpos != stream->wend) {
        *stream->wpos++ = static_cast<unsigned char>(byte);
        return static_cast<unsigned char>(byte);
    }
    return overflow(stream, byte);
}

// Non-zero when a read has met the end of the file.
inline int feof(const Stream* stream) {
    return stream->atEnd ? 1 : 0;
}
// Non-zero after a read or write error.
inline int ferror(const Stream* stream) {
    return stream->failed ? 1 : 0;
}
// The errno of the first read or write error; 0 while there was none.
inline int errorNumber(const Stream* stream) {
    return stream->error;
}

// Reads at most size-1 bytes, up to and including the first LF, and ends them
// with a NUL. Answers buffer, or nullptr when no byte was read. A read that
// meets the end sets the end indicator even when it returned bytes.
char* fgets(char* buffer, int size, Stream* stream);

// fgets that answers the number of bytes stored before the NUL (0 when none
// was read), for callers that need the length of a line that may hold any byte.
size_t getLine(char* buffer, size_t size, Stream* stream);

// Pushes byte back so that the next read answers it; clears the end
// indicator. At most two bytes may be pending; answers byte, or kEof.
int ungetc(int byte, Stream* stream);

// Writes text without its NUL; answers a non-negative value, or kEof.
int fputs(const char* text, Stream* stream);

// Writes size bytes; answers how many were taken (size unless an error).
size_t write(const void* data, size_t size, Stream* stream);

// Writes size bytes that lie in input's read window (as readable() answered
// it) to output, as write() does. Where input and output are both memory
// files and the run is long enough, output shares the bytes' storage with
// input instead of copying them.
size_t copyFrom(const void* data, size_t size, Stream* input, Stream* output);

// Reads at most size bytes into into, as many reads of fgetc would, and
// answers how many; 0 at the end of the file (the end indicator is then set).
// A disk file reads straight into into, without a copy through the stream.
size_t readInto(Stream* stream, unsigned char* into, size_t size);

// The room to write into now, making room when there is none; empty when the
// stream cannot be written. Bytes put there are written by commitWritten.
std::span<unsigned char> writeRoom(Stream* stream);
inline void commitWritten(Stream* stream, size_t count) {
    stream->wpos += count;
}

// The bytes that can be read now without a further refill; refills when the
// window is empty. An empty span means the end was met (the end indicator is
// then set, as by fgetc). Take bytes from it with consume().
std::span<const unsigned char> readable(Stream* stream);
inline void consume(Stream* stream, size_t count) {
    stream->rpos += count;
}

// Hands buffered output to the file; answers 0 or kEof. A write that needs
// memory the process cannot get throws std::bad_alloc; a flush never does.
int fflush(Stream* stream);

// Flushes, releases the file and frees the stream; answers 0 or kEof.
int fclose(Stream* stream);

}  // namespace rt
