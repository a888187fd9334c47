#pragma once
// Calls from any thread carried out on the main thread. A caller on the main
// thread runs the work at once; any other caller posts it to the main
// thread's message loop and waits until it has run there, so window work of a
// job proceeds only while the main thread dispatches events. An exception
// that leaves the work is raised again in the caller.

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

void runOnMainThread(const std::function<void()>& work);

// Makes the main thread's message loop take the calls of other threads; run
// once by the layer, on the main thread, as the application object is made.
void startMainThreadCalls();

template <class Work>
auto onMainThread(Work&& work) -> std::invoke_result_t<Work&> {
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        runOnMainThread(std::function<void()>(std::ref(work)));
    } else {
        std::optional<Result> result;
        runOnMainThread([&] { result.emplace(work()); });
        return std::move(*result);
    }
}
