#pragma once
// Chunks of a huge page made ready ahead, on a thread of their own: the
// kernel clears a new page when it is first touched, and that work then
// runs beside the stage that writes, not inside it.

#include <cstddef>

namespace rt {

// A chunk of kHugePageSize bytes aligned to its size, its pages already
// touched (as std::aligned_alloc gives, to be freed with std::free); nullptr
// when none is ready. The first call starts the thread that makes them; a
// few are kept ready at a time.
unsigned char* takeReadyChunk();

}  // namespace rt
