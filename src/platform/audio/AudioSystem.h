#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Voice.h"
#include "platform/core/Assets.h"

namespace sb {

class AudioBackend;

/// Where sound goes: a real device through SDL_mixer, or nowhere (still keeping time).
enum class AudioOutput { Silent, Device };

/// The program's sound: every clip by name and a fixed set of channels to play them on. One per
/// program, not per scene; while it lives, instance() returns it. Game thread only.
///
/// Clocks: with a device, a sound plays until SDL_mixer says its channel is done. With the
/// silent output, a sound plays until its clip length has passed on a clock moved only by
/// advance(), which the main loop calls each frame with the frame's real seconds (sound does
/// not slow down in slow motion); tests call it themselves, so they never depend on wall time.
class AudioSystem {
 public:
  /// Opens the output asked for; a device that fails to open falls back to the silent output.
  explicit AudioSystem(AudioOutput wanted, int channels = 32);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The live audio system, or nullptr when there is none.
  static AudioSystem* instance();

  /// Which output is in use (Silent after a failed device).
  AudioOutput output() const { return output_; }
  /// Synthesises every recipe in a folder into clips; returns how many loaded.
  int loadFolder(const std::string& folder);
  /// Synthesises a folder's recipes on a worker thread, so start-up does not wait for them.
  /// Its clips join the library at the first advance() after they are ready, or at once
  /// (waiting for the worker) when a clip is asked for before that; either way a sound is
  /// never missed, and bad recipes are logged on the game thread.
  void loadFolderInBackground(const std::string& folder);
  /// Synthesises one recipe given as JSON text; `source` names it in messages.
  bool loadRecipe(const std::string& name, std::string_view jsonText, const std::string& source);
  /// Whether a clip of this name exists.
  bool hasClip(std::string_view name) const;
  /// Length of a clip in seconds; 0 for an empty name or a clip that does not exist.
  float clipLength(std::string_view name) const;

  /// Plays a clip from its start; an unknown clip is logged once and plays nothing (an empty
  /// Voice). When every channel is busy, the oldest non-looping sound gives way.
  Voice play(const AudioClip& clip, float volume = 1, bool loop = false);
  /// Plays a clip on the channel of `previous` when that sound is still current (a restart),
  /// otherwise like play().
  Voice replay(Voice previous, const AudioClip& clip, float volume, bool loop);
  /// Stops a sound; a stale voice is ignored.
  void stop(Voice voice);
  /// Whether that sound still plays.
  bool isPlaying(Voice voice) const;
  /// Changes the volume (0..1) of a playing sound.
  void setVolume(Voice voice, float volume);
  /// Seconds on the audio clock since that sound started (0 when it is stale).
  double playTime(Voice voice) const;
  /// Stops every sound.
  void stopAll();
  /// How many sounds play now.
  int playingCount() const;
  /// Moves the audio clock on (see the class comment); call once per frame with real seconds.
  void advance(double seconds);
  /// Waits for a background load to finish and takes its clips (and reports its errors).
  void finishLoading() { settle(true); }

 private:
  struct Channel {
    std::uint64_t serial = 0;  // 0: never used
    double startedAt = 0;
    bool loop = false;
  };
  bool current(Voice v) const;
  int pickChannel() const;
  int prepare(const std::string& name) const;
  /// Takes in the worker's clips: when they are ready, or waiting for them when `wait`.
  void settle(bool wait) const;

  AudioOutput output_ = AudioOutput::Silent;
  std::unique_ptr<AudioBackend> backend_;
  // Mutable: a question about a clip first takes in what the worker has made.
  mutable ClipLibrary library_;
  mutable std::unordered_map<std::string, int> clipIndex_;  // name -> backend clip number
  std::vector<Channel> channels_;
  std::vector<std::string> reportedMissing_;
  double clock_ = 0;
  struct Pending {
    std::vector<ClipLibrary::Rendered> rendered;
    std::string folderError;
  };
  // Last, so it is waited for before anything it would hand its clips to goes.
  mutable std::future<Pending> pending_;
};

}  // namespace sb
