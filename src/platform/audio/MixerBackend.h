#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace sb {

/// Sound through SDL_mixer: 44.1 kHz stereo output, one mixer channel per backend channel,
/// clips handed over as in-memory WAV files (SDL_mixer converts them to the device format).
class MixerBackend final : public AudioBackend {
 public:
  /// Opens the default device; nullptr (and the reason in `why`) when there is none.
  static std::unique_ptr<MixerBackend> open(int channels, std::string& why);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  int channels() const override { return channels_; }
  bool prepare(int clip, const PcmClip& pcm) override;
  bool start(int channel, int clip, float volume, bool loop) override;
  void halt(int channel) override;
  bool busy(int channel) const override;
  void setVolume(int channel, float volume) override;
  void advance(double) override {}  // the device keeps its own time

 private:
  explicit MixerBackend(int channels) : channels_(channels) {}
  int channels_;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace sb
