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
  int channels() const override { return static_cast<int>(channels_.size()); }
  bool prepare(int clip, const PcmClip& pcm) override;
  bool start(int channel, int clip, float volume, bool loop) override;
  void halt(int channel) override;
  bool busy(int channel) const override;
  void setVolume(int channel, float volume) override;
  void advance(double seconds) override;

 private:
  struct Channel {
    double length = 0;
    double elapsed = 0;
    float volume = 0;
    bool loop = false;
    bool on = false;
  };
  std::vector<double> lengths_;
  std::vector<Channel> channels_;
};

}  // namespace sb
