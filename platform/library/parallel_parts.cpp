/*
 * Threads for parts 1 and up start before part 0 runs here, so the caller's share overlaps theirs.
 */
#include "platform/library/parallel_parts.h"

#include <system_error>
#include <thread>
#include <vector>

void runInParts(size_t count, const std::function<void(size_t)>& part) {
    std::vector<std::thread> threads;
    std::vector<size_t> here;
    for (size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(part, i);
        } catch (const std::system_error&) {
            // An escaping exception would destroy unjoined threads, ending the process.
            here.push_back(i);
        }
    }
    if (count > 0) part(0);
    for (size_t i : here) part(i);
    for (std::thread& thread : threads) thread.join();
}
