#pragma once
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace sb {

/// An output that makes no sound but keeps time: a channel is busy from start until its clip's
/// length has passed on a clock that only advance() moves. Tests and runs without a sound
/// device use it; being driven by the frames (not the wall clock) keeps tests deterministic.
class SilentBackend final : public AudioBackend {
 public:
  explicit SilentBackend(int channels);
  /// Number of channels.
  int channels() const override { return static_cast<int>(channels_.size()); }
  /// Makes a clip ready under an index.
  bool prepare(int clip, const PcmClip& pcm) override;
  /// Plays a clip from its start on a channel.
  bool start(int channel, int clip, float volume, bool loop) override;
  /// Stops a channel at once.
  void halt(int channel) override;
  /// Whether a channel still sounds.
  bool busy(int channel) const override;
  /// Changes a channel's volume.
  void setVolume(int channel, float volume) override;
  /// Moves the clock on.
  void advance(double seconds) override;

 private:
  struct Channel {
    double length = 0;
    double elapsed = 0;
    bool loop = false;
    bool on = false;
  };
  std::vector<double> lengths_;
  std::vector<Channel> channels_;
};

}  // namespace sb
