#pragma once
#include "platform/audio/PcmClip.h"

namespace sb {

/// What AudioSystem needs from a sound output: clips prepared by index, and a fixed set of
/// channels that each play one clip at a time. Used on the game thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Number of channels, numbered from 0.
  virtual int channels() const = 0;
  /// Makes a clip ready to play under an index; false when the output cannot take it.
  virtual bool prepare(int clip, const PcmClip& pcm) = 0;
  /// Plays a prepared clip from its start on a channel (cutting what it played); false on failure.
  virtual bool start(int channel, int clip, float volume, bool loop) = 0;
  /// Stops a channel at once.
  virtual void halt(int channel) = 0;
  /// Whether a channel is still sounding.
  virtual bool busy(int channel) const = 0;
  /// Changes the volume (0..1) of what a channel plays.
  virtual void setVolume(int channel, float volume) = 0;
  /// Moves the output's clock on by some seconds (only a clock-less output needs it).
  virtual void advance(double seconds) = 0;
};

}  // namespace sb
