#include "platform/runtime/memory_file.h"

#include <sys/mman.h>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/stream.h"

namespace rt {

namespace {

// A file's bytes are a list of chunks, so growing never copies and a reader's
// window can point straight into a chunk.
struct FreeChunk {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};

struct Chunk {
    std::unique_ptr<unsigned char, FreeChunk> bytes;
    size_t capacity = 0;
    size_t size = 0;
};

struct MemoryFile {
    std::vector<Chunk> chunks;
    size_t total = 0;
    int openStreams = 0;  // guarded by the store's mutex
};

constexpr size_t kFirstChunk = 4 * 1024;
constexpr size_t kLargestChunk = 2 * 1024 * 1024;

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
        file.chunks.clear();
        file.total = 0;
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

  private:
    bool refill() override {
        const std::vector<Chunk>& chunks = file_->chunks;
        while (readChunk_ < chunks.size()) {
            const Chunk& chunk = chunks[readChunk_];
            if (readOffset_ < chunk.size) {
                rpos = chunk.bytes.get() + readOffset_;
                rend = chunk.bytes.get() + chunk.size;
                readOffset_ = chunk.size;
                return true;
            }
            if (readChunk_ + 1 == chunks.size()) break;
            ++readChunk_;
            readOffset_ = 0;
        }
        return false;
    }

    // Records what was written into the last chunk; opens a new chunk when
    // it is full.
    bool drain() override {
        std::vector<Chunk>& chunks = file_->chunks;
        if (!chunks.empty() && wend) commit(chunks.back());
        if (wpos != wend) return true;
        size_t capacity = std::bit_ceil(std::clamp(file_->total, kFirstChunk, kLargestChunk));
        Chunk& chunk = chunks.emplace_back();
        chunk.bytes.reset(allocateChunk(capacity));
        if (!chunk.bytes) {
            chunks.pop_back();
            errno = ENOMEM;
            return false;
        }
        chunk.capacity = capacity;
        wpos = chunk.bytes.get();
        wend = wpos + capacity;
        return true;
    }

    void commit(Chunk& chunk) {
        size_t size = static_cast<size_t>(wpos - chunk.bytes.get());
        file_->total += size - chunk.size;
        chunk.size = size;
    }

    int release() override {
        store().close(*file_);
        return 0;
    }

    std::shared_ptr<MemoryFile> file_;
    size_t readChunk_ = 0;
    size_t readOffset_ = 0;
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

bool memoryFileContents(const char* name, std::string& bytes) {
    std::shared_ptr<MemoryFile> file = store().find(name);
    if (!file) return false;
    bytes.clear();
    bytes.reserve(file->total);
    for (const Chunk& chunk : file->chunks) {
        bytes.append(reinterpret_cast<const char*>(chunk.bytes.get()), chunk.size);
    }
    return true;
}

}  // namespace rt
