#include "platform/runtime/memory_file.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/library/huge_pages.h"
#include "platform/library/mapped_file.h"
#include "platform/runtime/ready_chunks.h"
#include "platform/runtime/stream.h"

namespace rt {

namespace {

// A file's bytes are a list of segments, each a run of bytes in a chunk, so
// growing never copies and a reader's window can point straight into a
// chunk. A chunk's bytes never change once written, so files may share them:
// a run that a stage copies unchanged from a memory file into another one
// becomes a segment of the same chunk, not a copy. A writer publishes what it
// has written under the file's mutex at least every kPublishEvery bytes, so
// a reader on another thread can follow it.
struct FreeChunk {
    bool owned = true;  // false: the bytes are a mapped file's
    void operator()(unsigned char* bytes) const {
        if (owned) std::free(bytes);
    }
};

// The bytes of a mapped file are a chunk too, that keeps the mapping.
struct Chunk {
    std::unique_ptr<unsigned char, FreeChunk> bytes;
    size_t capacity = 0;
    std::shared_ptr<const MappedFile> mapping;
};

struct Segment {
    std::shared_ptr<const Chunk> chunk;
    size_t offset = 0;
    size_t size = 0;
    const unsigned char* data() const { return chunk->bytes.get() + offset; }
};

struct MemoryFile {
    std::mutex mutex;               // guards segments, their sizes, total, writing
    std::condition_variable grown;  // the writer published bytes or closed
    std::deque<Segment> segments;   // a deque: appending moves no segment
    size_t total = 0;
    bool writing = false;  // a writer stream holds the file
    int openStreams = 0;   // guarded by the store's mutex
};

constexpr size_t kFirstChunk = 4 * 1024;
constexpr size_t kLargestChunk = kHugePageSize;
constexpr size_t kPublishEvery = 64 * 1024;

// A writer's chunks double with the bytes it writes itself up to the size of
// a huge page; the largest are
// aligned to it and offered to the kernel as huge pages, which saves a page
// fault for every 4 KiB of a large stage file.
std::atomic<ChunkAllocator> chunkAllocator = nullptr;

unsigned char* allocateChunk(size_t capacity) {
    size_t alignment = capacity == kLargestChunk ? kLargestChunk : kFirstChunk;
    ChunkAllocator allocator = chunkAllocator.load();
    if (!allocator && capacity == kLargestChunk) {
        if (unsigned char* ready = takeReadyChunk()) return ready;
    }
    void* bytes =
        allocator ? allocator(alignment, capacity) : std::aligned_alloc(alignment, capacity);
    if (bytes && capacity == kLargestChunk) adviseHugePages(bytes, capacity);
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
            file.segments.clear();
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

    // Calls visit for every file, each under its lock.
    template <class Visit>
    void forEachFile(Visit visit) {
        std::lock_guard lock(mutex_);
        for (auto& [name, file] : files_) {
            std::lock_guard fileLock(file->mutex);
            visit(*file);
        }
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

    // Appends the size bytes at data, which lie in from's read window, as a
    // segment of the chunk that holds them; false when they do not lie there.
    bool appendShared(const MemoryStream& from, const unsigned char* data, size_t size) {
        if (failed || !canWrite || !from.windowChunk_ || from.inPushback()) return false;
        if (data < from.windowStart_ || data + size > from.rend) return false;
        size_t offset = from.windowOffset_ + static_cast<size_t>(data - from.windowStart_);
        appendSegment(from.windowChunk_, offset, size);
        return true;
    }

    // Appends bytes [offset, offset + size) of mapping as a segment of a
    // chunk that holds the mapping.
    bool appendMapped(const std::shared_ptr<const MappedFile>& mapping, size_t offset,
                      size_t size) {
        if (failed || !canWrite) return false;
        if (!mappedChunk_ || mappedChunk_->mapping != mapping) {
            auto chunk = std::make_shared<Chunk>();
            chunk->bytes = std::unique_ptr<unsigned char, FreeChunk>(mapping->data(), {false});
            chunk->capacity = mapping->size();
            chunk->mapping = mapping;
            mappedChunk_ = std::move(chunk);
        }
        appendSegment(mappedChunk_, offset, size);
        return true;
    }

  private:
    // Adds a segment to those not yet published: to the last of them when
    // it is of the same chunk and ends where the new one begins. They are
    // published together, under one lock, once they hold kPublishEvery
    // bytes, so a run of short pieces costs the file's lock once.
    void appendSegment(const std::shared_ptr<const Chunk>& chunk, size_t offset, size_t size) {
        holdOwnBytes();
        hold(chunk, offset, size);
        if (heldBytes_ >= kPublishEvery) publish();
    }

    void hold(const std::shared_ptr<const Chunk>& chunk, size_t offset, size_t size) {
        if (!held_.empty() && held_.back().chunk == chunk &&
            held_.back().offset + held_.back().size == offset) {
            held_.back().size += size;
        } else {
            held_.push_back({chunk, offset, size});
        }
        heldBytes_ += size;
    }

    // The bytes written into the chunk in hand since they were last held.
    void holdOwnBytes() {
        if (!chunk_ || wpos == mark_) return;
        size_t size = static_cast<size_t>(wpos - mark_);
        hold(chunk_, static_cast<size_t>(mark_ - chunk_->bytes.get()), size);
        ownBytes_ += size;
        mark_ = wpos;
    }

    // The file's segments are read under its lock a batch at a time: all
    // but the last never change again, so they are kept here and read
    // without the lock; the last may still grow and is read at the file.
    bool refill() override {
        if (readOffset_ == currentSize_ && nextCached_ < cached_.size()) {
            ++readSegment_;
            showWindow(cached_[nextCached_++], 0);
            return true;
        }
        std::unique_lock lock(file_->mutex);
        const std::deque<Segment>& segments = file_->segments;
        for (;;) {
            if (readSegment_ < segments.size()) {
                const Segment& segment = segments[readSegment_];
                if (readOffset_ < segment.size) {
                    showWindow(segment, readOffset_);
                    cacheFollowing(segments);
                    return true;
                }
                if (readSegment_ + 1 < segments.size()) {
                    ++readSegment_;
                    readOffset_ = 0;
                    continue;
                }
            }
            if (!follow_ || !file_->writing) return false;
            file_->grown.wait(lock);
        }
    }

    void showWindow(const Segment& segment, size_t from) {
        windowChunk_ = segment.chunk;
        windowOffset_ = segment.offset + from;
        windowStart_ = rpos = const_cast<unsigned char*>(segment.data()) + from;
        rend = const_cast<unsigned char*>(segment.data()) + segment.size;
        readOffset_ = currentSize_ = segment.size;
    }

    // Keeps the segments after the one in the window that no longer change.
    void cacheFollowing(const std::deque<Segment>& segments) {
        constexpr size_t kBatch = 64;
        cached_.clear();
        nextCached_ = 0;
        for (size_t i = readSegment_ + 1; i + 1 < segments.size() && cached_.size() < kBatch; ++i) {
            cached_.push_back(segments[i]);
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
        size_t capacity = std::bit_ceil(std::clamp(ownBytes_, kFirstChunk, kLargestChunk));
        auto chunk = std::make_shared<Chunk>();
        chunk->bytes.reset(allocateChunk(capacity));
        if (!chunk->bytes) throw std::bad_alloc();
        chunk->capacity = capacity;
        chunk_ = std::move(chunk);
        mark_ = wpos = chunk_->bytes.get();
        wend = wpos + std::min(kPublishEvery, capacity);
        return true;
    }

    // Adds the held segments and the bytes written since to the file, under
    // one lock: the first to the file's last segment when it is of the same
    // chunk and ends where it begins.
    void publish() {
        holdOwnBytes();
        if (held_.empty()) return;
        size_t size = heldBytes_;
        {
            std::lock_guard lock(file_->mutex);
            std::deque<Segment>& segments = file_->segments;
            auto from = held_.begin();
            if (!segments.empty() && segments.back().chunk == from->chunk &&
                segments.back().offset + segments.back().size == from->offset) {
                segments.back().size += from->size;
                ++from;
            }
            segments.insert(segments.end(), from, held_.end());
            file_->total += size;
        }
        held_.clear();
        heldBytes_ = 0;
        announce(size);
    }

    // Wakes a waiting reader once kPublishEvery bytes have been published
    // since it was last woken (and at the close), not for every short run.
    void announce(size_t size) {
        unannounced_ += size;
        if (unannounced_ < kPublishEvery) return;
        unannounced_ = 0;
        file_->grown.notify_all();
    }

    int release() override {
        if (canWrite) {
            publish();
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
    // Writing: the chunk in hand and where its bytes not yet held begin; the
    // segments held for the next publication and their bytes.
    std::shared_ptr<Chunk> chunk_;
    unsigned char* mark_ = nullptr;
    std::vector<Segment> held_;
    size_t heldBytes_ = 0;
    size_t ownBytes_ = 0;
    size_t unannounced_ = 0;
    std::shared_ptr<const Chunk> mappedChunk_;  // of the mapping last appended
    // Reading: the position in the file (the segment in the window, its size
    // then, and how much of it was read), the segments after it that no
    // longer change, and where the read window lies.
    size_t readSegment_ = 0;
    size_t currentSize_ = 0;
    size_t readOffset_ = 0;
    std::vector<Segment> cached_;
    size_t nextCached_ = 0;
    std::shared_ptr<const Chunk> windowChunk_;
    size_t windowOffset_ = 0;
    const unsigned char* windowStart_ = nullptr;
    bool follow_ = false;
};

}  // namespace

Stream* openMemoryFile(const char* name, bool forRead) {
    std::shared_ptr<MemoryFile> file = store().open(name, forRead);
    if (!file) return nullptr;
    return new MemoryStream(std::move(file), forRead);
}

void setChunkAllocator(ChunkAllocator allocator) {
    chunkAllocator = allocator;
}

int removeMemoryFile(const char* name) {
    return store().remove(name);
}

bool shareMemoryBytes(const void* data, size_t size, Stream* input, Stream* output) {
    auto* from = dynamic_cast<MemoryStream*>(input);
    auto* to = dynamic_cast<MemoryStream*>(output);
    return from && to && to->appendShared(*from, static_cast<const unsigned char*>(data), size);
}

size_t appendMappedBytes(Stream* output, const std::shared_ptr<const MappedFile>& mapping,
                         size_t offset, size_t size) {
    auto* to = dynamic_cast<MemoryStream*>(output);
    if (to && to->appendMapped(mapping, offset, size)) return size;
    return write(mapping->data() + offset, size, output);
}

void releaseMappedFiles() {
    std::vector<std::shared_ptr<const MappedFile>> mappings;
    store().forEachFile([&](const MemoryFile& file) {
        for (const Segment& segment : file.segments) {
            const auto& mapping = segment.chunk->mapping;
            if (mapping && (mappings.empty() || mappings.back() != mapping))
                mappings.push_back(mapping);
        }
    });
    for (const auto& mapping : mappings) const_cast<MappedFile&>(*mapping).copyIntoMemory();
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
    for (const Segment& segment : file->segments) {
        bytes.append(reinterpret_cast<const char*>(segment.data()), segment.size);
    }
    return true;
}

}  // namespace rt
