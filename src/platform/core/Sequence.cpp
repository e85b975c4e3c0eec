#include "platform/core/Sequence.h"

#include <cstdio>
#include <exception>

namespace sb {

void Sequence::promise_type::unhandled_exception() {
  // The game's code does not throw; a throw out of a sequence is a programmer mistake.
  std::fputs("stickbox: exception escaped a timed sequence\n", stderr);
  std::terminate();
}

// A step runs from one resume until the coroutine pauses again (or ends), so the frame it
// paused in is the frame it was resumed in.
void Sequence::resume(std::uint64_t frame) {
  h_.resume();
  if (!h_.done()) h_.promise().pausedInFrame = frame;
}

void Sequence::begin(std::uint64_t frame) {
  if (!h_ || h_.done()) return;
  resume(frame);
}

void Sequence::tick(double dt, std::uint64_t frame) {
  if (!h_ || h_.done()) return;
  auto& p = h_.promise();
  if (p.cancelled || p.pausedInFrame == frame) return;
  switch (p.wait) {
    case Wait::Seconds:
      p.remaining -= dt;
      if (p.remaining > 1e-6) return;  // float frame times add up a hair short
      break;
    case Wait::Until:
      if (!p.until || !p.until()) return;
      p.until = nullptr;
      break;
    case Wait::NextFrame:
    case Wait::None:
      break;
  }
  p.wait = Wait::None;
  resume(frame);
}

}  // namespace sb
