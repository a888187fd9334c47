#include "platform/runtime/memory_file.h"

#include <sys/mman.h>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/runtime/stream.h"

namespace rt {

namespace {

// A file's bytes are a list of chunks, so growing never copies and a reader's
// window can point straight into a chunk. A writer publishes what it has
// written (the chunk's size) under the file's mutex at least every
// kPublishEvery bytes, so a reader on another thread can follow it.
struct FreeChunk {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};

struct Chunk {
    std::unique_ptr<unsigned char, FreeChunk> bytes;
    size_t capacity = 0;
    size_t size = 0;
};

struct MemoryFile {
    std::mutex mutex;               // guards chunks, their sizes, total, writing
    std::condition_variable grown;  // the writer published bytes or closed
    std::deque<Chunk> chunks;       // a deque: appending moves no chunk
    size_t total = 0;
    bool writing = false;  // a writer stream holds the file
    int openStreams = 0;   // guarded by the store's mutex
};

constexpr size_t kFirstChunk = 4 * 1024;
constexpr size_t kLargestChunk = 2 * 1024 * 1024;
constexpr size_t kPublishEvery = 64 * 1024;

// Chunks double with the file up to the size of a huge page; the largest are
// aligned to it and offered to the kernel as huge pages, which saves a page
// fault for every 4 KiB of a large stage file.
unsigned char* allocateChunk(size_t capacity) {
    size_t alignment = capacity == kLargestChunk ? kLargestChunk : kFirstChunk;
    void* bytes = std::aligned_alloc(alignment, capacity);
    if (bytes && capacity == kLargestChunk) ::madvise(bytes, capacity, MADV_HUGEPAGE);
    return static_cast<unsigned char*>(bytes);
}

class Store {
  public:
    std::shared_ptr<MemoryFile> open(const std::string& name, bool forRead) {
        std::lock_guard lock(mutex_);
        auto found = files_.find(name);
        if (forRead) {
            if (found == files_.end()) {
                errno = ENOENT;
                return nullptr;
            }
            ++found->second->openStreams;
            return found->second;
        }
        if (found == files_.end()) {
            found = files_.emplace(name, std::make_shared<MemoryFile>()).first;
        } else if (found->second->openStreams > 0) {
            errno = EBUSY;
            return nullptr;
        }
        MemoryFile& file = *found->second;
        {
            std::lock_guard fileLock(file.mutex);
            file.chunks.clear();
            file.total = 0;
            file.writing = true;
        }
        file.openStreams = 1;
        return found->second;
    }

    void close(MemoryFile& file) {
        std::lock_guard lock(mutex_);
        --file.openStreams;
    }

    int remove(const std::string& name) {
        std::lock_guard lock(mutex_);
        if (files_.erase(name) == 0) {
            errno = ENOENT;
            return -1;
        }
        return 0;
    }

    std::shared_ptr<MemoryFile> find(const std::string& name) {
        std::lock_guard lock(mutex_);
        auto found = files_.find(name);
        return found == files_.end() ? nullptr : found->second;
    }

  private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<MemoryFile>> files_;
};

Store& store() {
    static Store* instance = new Store;  // never destroyed: streams may outlive statics
    return *instance;
}

class MemoryStream final : public Stream {
  public:
    MemoryStream(std::shared_ptr<MemoryFile> file, bool forRead) : file_(std::move(file)) {
        canRead = forRead;
        canWrite = !forRead;
    }

    void follow() { follow_ = true; }

  private:
    bool refill() override {
        std::unique_lock lock(file_->mutex);
        const std::deque<Chunk>& chunks = file_->chunks;
        for (;;) {
            if (readChunk_ < chunks.size()) {
                const Chunk& chunk = chunks[readChunk_];
                if (readOffset_ < chunk.size) {
                    rpos = chunk.bytes.get() + readOffset_;
                    rend = chunk.bytes.get() + chunk.size;
                    readOffset_ = chunk.size;
                    return true;
                }
                if (readChunk_ + 1 < chunks.size()) {
                    ++readChunk_;
                    readOffset_ = 0;
                    continue;
                }
            }
            if (!follow_ || !file_->writing) return false;
            file_->grown.wait(lock);
        }
    }

    // Publishes what was written into the chunk in hand; opens a new chunk
    // when it is full. The write window never reaches further than
    // kPublishEvery past the last publication.
    bool drain() override {
        if (chunk_) {
            publish();
            unsigned char* end = chunk_->bytes.get() + chunk_->capacity;
            if (wpos != end) {
                wend = wpos + std::min(kPublishEvery, static_cast<size_t>(end - wpos));
                return true;
            }
        }
        size_t capacity = std::bit_ceil(std::clamp(file_->total, kFirstChunk, kLargestChunk));
        std::unique_ptr<unsigned char, FreeChunk> bytes(allocateChunk(capacity));
        if (!bytes) {
            errno = ENOMEM;
            return false;
        }
        wpos = bytes.get();
        wend = wpos + std::min(kPublishEvery, capacity);
        std::lock_guard lock(file_->mutex);
        chunk_ = &file_->chunks.emplace_back();
        chunk_->bytes = std::move(bytes);
        chunk_->capacity = capacity;
        return true;
    }

    void publish() {
        size_t size = static_cast<size_t>(wpos - chunk_->bytes.get());
        if (size == chunk_->size) return;
        {
            std::lock_guard lock(file_->mutex);
            file_->total += size - chunk_->size;
            chunk_->size = size;
        }
        file_->grown.notify_all();
    }

    int release() override {
        if (canWrite) {
            {
                std::lock_guard lock(file_->mutex);
                file_->writing = false;
            }
            file_->grown.notify_all();
        }
        store().close(*file_);
        return 0;
    }

    std::shared_ptr<MemoryFile> file_;
    Chunk* chunk_ = nullptr;  // the writer's chunk in hand
    size_t readChunk_ = 0;
    size_t readOffset_ = 0;
    bool follow_ = false;
};

}  // namespace

Stream* openMemoryFile(const char* name, bool forRead) {
    std::shared_ptr<MemoryFile> file = store().open(name, forRead);
    if (!file) return nullptr;
    return new MemoryStream(std::move(file), forRead);
}

int removeMemoryFile(const char* name) {
    return store().remove(name);
}

void followWriter(Stream* stream) {
    if (auto* memory = dynamic_cast<MemoryStream*>(stream)) memory->follow();
}

bool memoryFileContents(const char* name, std::string& bytes) {
    std::shared_ptr<MemoryFile> file = store().find(name);
    if (!file) return false;
    std::lock_guard lock(file->mutex);
    bytes.clear();
    bytes.reserve(file->total);
    for (const Chunk& chunk : file->chunks) {
        bytes.append(reinterpret_cast<const char*>(chunk.bytes.get()), chunk.size);
    }
    return true;
}

}  // namespace rt
