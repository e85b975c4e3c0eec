#pragma once
#include <vector>

#include "platform/audio/Voice.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace sb {

template <class T> class Fields;

/// Plays one clip at a time on the program's AudioSystem, plus any number of one-shots.
/// Its sounds stop when it is disabled, its object is deactivated or it is destroyed. With no
/// AudioSystem running it plays nothing and reports clip lengths of 0.
class SoundPlayer : public Component {
 public:
  static constexpr const char* kTypeName = "SoundPlayer";
  /// Loudness 0..1, applied when a sound starts (setVolume also changes the one playing).
  float volume = 1;
  /// Whether play() repeats the clip until stopped.
  bool loop = false;
  /// Whether the clip starts by itself each time the player becomes active (a spawned copy).
  bool playOnAwake = false;

  /// Lists the content fields: clip, volume, loop, playOnAwake.
  static void reflect(Fields<SoundPlayer>& f);
  SoundPlayer() = default;
  /// Stops its sounds (the scene's own teardown runs no hooks).
  ~SoundPlayer() override;

  /// Plays the clip when playOnAwake is set.
  void onEnable() override;
  /// Stops the clip and the one-shots.
  void onDisable() override;
  /// Stops the clip and the one-shots.
  void onDestroy() override;

  /// Plays the clip from its start; one already playing starts over. Nothing while inactive.
  void play();
  /// Stops the clip and every one-shot of this player.
  void stop();
  /// Whether the clip (not a one-shot) is playing.
  bool isPlaying() const;
  /// The clip play() plays.
  const AudioClip& clip() const { return clip_; }
  /// Changes the clip; a different clip stops the one playing.
  void setClip(AudioClip clip);
  /// Length in seconds of the clip (0 when none or unknown).
  float clipLength() const;
  /// Sets the volume, also of the clip playing now.
  void setVolume(float v);
  /// Plays another clip once on top, at volume times `scale`, without touching the clip.
  void playOneShot(const AudioClip& clip, float scale = 1);

 private:
  void silence();

  AudioClip clip_;
  Voice voice_;
  std::vector<Voice> oneShots_;
};

}  // namespace sb
