#pragma once
// Work cut into parts that run at once, for large buffers whose parts do not
// depend on each other.

#include <cstddef>
#include <functional>

// Runs part(0) .. part(count - 1) and waits for them all: part 0 on this
// thread, each other on a thread of its own, or on this thread when no
// thread can be started for it. part must not throw.
void runInParts(size_t count, const std::function<void(size_t)>& part);
