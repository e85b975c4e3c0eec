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

  /// Number of channels.
  int channels() const override { return channels_; }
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
  /// Nothing: the device keeps its own time.
  void advance(double) override {}

 private:
  explicit MixerBackend(int channels) : channels_(channels) {}
  int channels_;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace sb
