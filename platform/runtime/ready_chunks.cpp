/*
 * Hands out huge-page-sized chunks from a small stock that one detached background thread refills.
 * A take pops a chunk under the mutex and wakes the thread, which allocates and touches the next
 * one outside the lock, so takers are not held up by that work. An empty stock answers nullptr at
 * once instead of waiting.
 */
#include "platform/runtime/ready_chunks.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/library/huge_pages.h"

namespace rt {

namespace {

constexpr size_t kKeptReady = 2;
constexpr size_t kPageSize = 4096;

class ReadyChunks {
  public:
    unsigned char* take() {
        std::unique_lock lock(mutex_);
        if (!started_) start();
        if (ready_.empty()) return nullptr;
        unsigned char* chunk = ready_.back();
        ready_.pop_back();
        lock.unlock();
        wanted_.notify_one();
        return chunk;
    }

  private:
    void start() {
        // Set before the attempt, so a thread that could not be created is not tried again on
        // every take.
        started_ = true;
        try {
            std::thread([this] { makeReady(); }).detach();
        } catch (const std::system_error&) {
            // No thread: every chunk is made where it is needed.
        }
    }

    // Lives as long as the process: keeps kKeptReady chunks touched.
    void makeReady() {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                // Only this thread adds chunks, so the size cannot grow between this check and the
                // push below.
                wanted_.wait(lock, [this] { return ready_.size() < kKeptReady; });
            }
            void* bytes = std::aligned_alloc(kHugePageSize, kHugePageSize);
            // Ends the thread for good: once the chunks left are taken, every take answers
            // nullptr.
            if (!bytes) return;
            adviseHugePages(bytes, kHugePageSize);
            auto* chunk = static_cast<unsigned char*>(bytes);
            for (size_t at = 0; at < kHugePageSize; at += kPageSize) chunk[at] = 0;
            std::lock_guard lock(mutex_);
            ready_.push_back(chunk);
        }
    }

    std::mutex mutex_;
    std::condition_variable wanted_;
    std::vector<unsigned char*> ready_;
    bool started_ = false;
};

}  // namespace

unsigned char* takeReadyChunk() {
    static ReadyChunks* chunks = new ReadyChunks;  // never destroyed: its thread outlives statics
    return chunks->take();
}

}  // namespace rt
