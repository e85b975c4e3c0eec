#include "platform/core/Sequence.h"

#include <cstdio>
#include <exception>

namespace sb {
namespace {
std::uint64_t gFrame = 1;
}

void Sequence::promise_type::unhandled_exception() {
  // The game's code does not throw; a throw out of a sequence is a programmer mistake.
  std::fputs("stickbox: exception escaped a timed sequence\n", stderr);
  std::terminate();
}

std::uint64_t Sequence::frame() { return gFrame; }
void Sequence::advanceFrame() { ++gFrame; }

void Sequence::begin() {
  if (!h_ || h_.done()) return;
  h_.resume();
}

void Sequence::tick(double dt) {
  if (!h_ || h_.done()) return;
  auto& p = h_.promise();
  if (p.cancelled || p.suspendedInFrame == gFrame) return;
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
  h_.resume();
}

}  // namespace sb
