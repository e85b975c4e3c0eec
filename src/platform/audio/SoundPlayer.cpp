#include "platform/audio/SoundPlayer.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace sb {

void SoundPlayer::reflect(Fields<SoundPlayer>& f) {
  f.add("clip", &SoundPlayer::clip_).add("volume", &SoundPlayer::volume);
  f.add("loop", &SoundPlayer::loop).add("playOnAwake", &SoundPlayer::playOnAwake);
}

// The scene's own teardown runs no hooks, so the destructor is the last chance to stop.
SoundPlayer::~SoundPlayer() { silence(); }

void SoundPlayer::onEnable() {
  if (playOnAwake) play();
}

void SoundPlayer::onDisable() { silence(); }

void SoundPlayer::onDestroy() { silence(); }

void SoundPlayer::play() {
  AudioSystem* audio = AudioSystem::instance();
  if (!audio || !isActiveAndEnabled()) return;
  voice_ = audio->replay(voice_, clip_, volume, loop);
  // The event is sent only when a voice came back, so a sound that could not start leaves no trace
  // in the log.
  if (voice_) emitEvent("sound", [&](EventFields& f) { f.add("player", object().name()).add("clip", clip_.name); });
}

void SoundPlayer::stop() { silence(); }

void SoundPlayer::silence() {
  AudioSystem* audio = AudioSystem::instance();
  if (audio) {
    audio->stop(voice_);
    for (Voice v : oneShots_) audio->stop(v);
  }
  // Several teardown hooks can run one after another on the same player; dropping the handles
  // leaves later calls no old voice to stop.
  voice_ = {};
  oneShots_.clear();
}

bool SoundPlayer::isPlaying() const {
  AudioSystem* audio = AudioSystem::instance();
  return audio && audio->isPlaying(voice_);
}

void SoundPlayer::setClip(AudioClip clip) {
  // Setting the same clip again must not cut it off, so this returns before the stop below.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (AudioSystem* audio = AudioSystem::instance()) audio->stop(voice_);
  // The new clip stays silent until play() is called; one-shots already sounding carry on.
  voice_ = {};
}

float SoundPlayer::clipLength() const {
  AudioSystem* audio = AudioSystem::instance();
  return audio ? audio->clipLength(clip_.name) : 0.0f;
}

void SoundPlayer::setVolume(float v) {
  volume = v;
  if (AudioSystem* audio = AudioSystem::instance()) audio->setVolume(voice_, v);
}

void SoundPlayer::playOneShot(const AudioClip& clip, float scale) {
  AudioSystem* audio = AudioSystem::instance();
  if (!audio || !isActiveAndEnabled()) return;
  // Forget the ones that have finished, so a machine gun held down keeps the list short.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [audio](Voice v) { return !audio->isPlaying(v); }),
                  oneShots_.end());
  // The level is fixed here: volume 0.8 with scale 0.5 starts at 0.4, and a later setVolume()
  // reaches only voice_. One-shots ignore the loop field.
  if (Voice v = audio->play(clip, volume * scale, false)) {
    oneShots_.push_back(v);
    emitEvent("sound", [&](EventFields& f) { f.add("player", object().name()).add("clip", clip.name).add("oneShot", true); });
  }
}

}  // namespace sb
