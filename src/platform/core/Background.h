#pragma once
// Work handed off the game thread with std::async: on its own thread where the platform has
// threads, and deferred where it has none (the browser build without cross-origin isolation),
// so the same code runs the work when its result is first asked for.
#include <chrono>
#include <future>

namespace sb {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackground = std::launch::deferred;
#else
inline constexpr std::launch kBackground = std::launch::async;
#endif

/// True once `result` can be taken without waiting for another thread: its work has finished,
/// or it is deferred and taking it is what runs it.
template <class T>
bool backgroundReady(const std::future<T>& result) {
  return result.valid() && result.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace sb
