#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sb {

/// A timed sequence: a coroutine that a component starts and the engine resumes between
/// frames. Write it as a member function returning Sequence and wait with
/// `co_await waitSeconds(0.4f)`, `co_await nextFrame()` or `co_await waitUntil(pred)`.
/// Every wait counts game time, so slow motion stretches it.
class Sequence {
 public:
  enum class Wait { None, Seconds, NextFrame, Until };

  struct promise_type {
    Wait wait = Wait::None;
    double remaining = 0;                 // game seconds left for Wait::Seconds
    std::function<bool()> until;          // for Wait::Until
    std::uint64_t pausedInFrame = 0;      // never resumed in the frame it paused in
    bool cancelled = false;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleT = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(HandleT h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  /// True once the coroutine ran to its end (or there is none).
  bool done() const { return !h_ || h_.done(); }
  /// Runs the next step if its wait is over; dt is this frame's game time and frame the
  /// scene's frame number (a step that paused in this same frame waits for the next).
  void tick(double dt, std::uint64_t frame);
  /// Runs the first step (used when the sequence is started in the scene's frame `frame`).
  void begin(std::uint64_t frame);
  /// Marks the sequence to end; it is never resumed again.
  void cancel() {
    if (h_) h_.promise().cancelled = true;
  }
  bool cancelled() const { return h_ && h_.promise().cancelled; }


 private:
  void resume(std::uint64_t frame);
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  HandleT h_;
};

/// Awaitable: wait this many seconds of game time.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::HandleT h) const noexcept {
    auto& p = h.promise();
    p.wait = Sequence::Wait::Seconds;
    p.remaining = seconds;
  }
  void await_resume() const noexcept {}
};

/// Awaitable: wait until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::HandleT h) const noexcept {
    h.promise().wait = Sequence::Wait::NextFrame;
  }
  void await_resume() const noexcept {}
};

/// Awaitable: wait until a condition holds (checked once per frame), e.g. a request is done.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::HandleT h) {
    h.promise().wait = Sequence::Wait::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

/// Pauses a sequence for a span of game time.
inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }
/// Pauses a sequence until the next frame.
inline NextFrame nextFrame() { return {}; }
/// Pauses a sequence until the condition is true.
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace sb
