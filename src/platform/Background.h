#pragma once

#include <exception>
#include <future>
#include <type_traits>
#include <utility>

namespace engine {

// Starts work that may run off the frame thread (file reads, writes) and returns its future. The
// desktop gives it a worker thread; a browser page has none, so there it runs at once on the
// calling thread and the future is ready on return. Callers poll the future, never block on it.
template <class Work> std::future<std::invoke_result_t<std::decay_t<Work>>> RunInBackground(Work&& work)
{
#ifdef __EMSCRIPTEN__
    using Result = std::invoke_result_t<std::decay_t<Work>>;
    std::promise<Result> promise;
    try {
        if constexpr (std::is_void_v<Result>) {
            work();
            promise.set_value();
        } else {
            promise.set_value(work());
        }
    } catch (...) {
        promise.set_exception(std::current_exception());
    }
    return promise.get_future();
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

} // namespace engine
