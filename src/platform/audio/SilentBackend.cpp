/*
 * Keeps playback as plain bookkeeping: prepare() records a clip's length, start() copies it into a
 * channel with no time elapsed, and advance() adds time until busy() sees the length reached. A
 * clip must be prepared before it is started, because start() looks its length up by index.
 */
#include "platform/audio/SilentBackend.h"

#include <cassert>

namespace sb {

SilentBackend::SilentBackend(int channels) : channels_(static_cast<std::size_t>(channels)) { assert(channels > 0); }

bool SilentBackend::prepare(int clip, const PcmClip& pcm) {
  assert(clip >= 0);
  // Indices may arrive in any order: preparing clip 3 first grows the table to four entries and
  // leaves 0 to 2 at length 0.
  if (static_cast<std::size_t>(clip) >= lengths_.size()) lengths_.resize(static_cast<std::size_t>(clip) + 1, 0.0);
  lengths_[static_cast<std::size_t>(clip)] = pcm.seconds();
  return true;
}

bool SilentBackend::start(int channel, int clip, float /*volume: nothing is heard*/, bool loop) {
  assert(channel >= 0 && channel < channels());
  assert(clip >= 0 && static_cast<std::size_t>(clip) < lengths_.size());
  channels_[static_cast<std::size_t>(channel)] = {lengths_[static_cast<std::size_t>(clip)], 0.0, loop, true};
  return true;
}

void SilentBackend::halt(int channel) {
  assert(channel >= 0 && channel < channels());
  channels_[static_cast<std::size_t>(channel)].on = false;
}

bool SilentBackend::busy(int channel) const {
  assert(channel >= 0 && channel < channels());
  const Channel& c = channels_[static_cast<std::size_t>(channel)];
  // A looping clip of no length would never be heard; count it as finished.
  if (c.length <= 0) return false;
  // The end is exclusive: a 2 s clip is busy at 1.9 s and free at 2.0 s, while a looping one
  // ignores elapsed.
  return c.on && (c.loop || c.elapsed < c.length);
}

void SilentBackend::setVolume([[maybe_unused]] int channel, float) { assert(channel >= 0 && channel < channels()); }

void SilentBackend::advance(double seconds) {
  assert(seconds >= 0);
  for (Channel& c : channels_)
    if (c.on) c.elapsed += seconds;
}

}  // namespace sb
