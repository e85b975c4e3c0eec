#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/audio/MixerBackend.h"
#include "platform/audio/SilentBackend.h"
#include "platform/core/Background.h"
#include "platform/core/Log.h"

namespace sb {
namespace {

AudioSystem* gInstance = nullptr;
// Serials count across every AudioSystem of the process, so a voice kept from an earlier one
// can never pass for a sound of the current one.
std::uint64_t gNextSerial = 0;

}  // namespace

AudioSystem::AudioSystem(AudioOutput wanted, int channels) {
  assert(!gInstance && "one AudioSystem per program");
  assert(channels > 0);
  if (wanted == AudioOutput::Device) {
    std::string why;
    if (auto mixer = MixerBackend::open(channels, why)) {
      backend_ = std::move(mixer);
      output_ = AudioOutput::Device;
    } else {
      logInfo("no sound device (" + why + "); the game plays silently");
    }
  }
  // Reached both when silence was asked for and when the device failed, so backend_ is set from
  // here on; output_ keeps its Silent default in both cases.
  if (!backend_) backend_ = std::make_unique<SilentBackend>(channels);
  channels_.resize(static_cast<std::size_t>(channels));
  gInstance = this;
}

AudioSystem::~AudioSystem() {
  // Waits for the worker but does not take its clips, as nothing will play them any more.
  if (pending_.valid()) pending_.wait();
  stopAll();
  backend_.reset();
  gInstance = nullptr;
}

AudioSystem* AudioSystem::instance() { return gInstance; }

int AudioSystem::loadFolder(const std::string& folder) {
  settle(true);
  std::vector<std::string> loaded;
  int count = library_.loadFolder(folder, &loaded);
  for (const std::string& name : loaded) prepare(name);
  return count;
}

void AudioSystem::loadFolderInBackground(const std::string& folder) {
  settle(true);
  pending_ = std::async(kBackground, [folder] {
    Pending p;
    p.rendered = ClipLibrary::renderFolder(folder, p.folderError);
    return p;
  });
}

void AudioSystem::settle(bool wait) const {
  if (!pending_.valid()) return;
  if (!wait && !backgroundReady(pending_)) return;
  Pending p = pending_.get();
  std::vector<std::string> loaded;
  library_.adopt(std::move(p.rendered), p.folderError, &loaded);
  for (const std::string& name : loaded) prepare(name);
}

bool AudioSystem::hasClip(std::string_view name) const {
  settle(true);
  return library_.find(name) != nullptr;
}

bool AudioSystem::loadRecipe(const std::string& name, std::string_view jsonText, const std::string& source) {
  settle(true);
  if (!library_.loadRecipe(name, jsonText, source)) return false;
  return prepare(name) >= 0;
}

int AudioSystem::prepare(const std::string& name) const {
  const PcmClip* pcm = library_.find(name);
  assert(pcm);
  // A new name gets the next number (first 0, then 1); a reloaded name keeps its number, so the
  // new samples replace the old ones in the backend. A refused clip stays in the index too.
  auto [it, added] = clipIndex_.try_emplace(name, static_cast<int>(clipIndex_.size()));
  if (!backend_->prepare(it->second, *pcm)) return -1;
  return it->second;
}

float AudioSystem::clipLength(std::string_view name) const {
  settle(true);
  const PcmClip* pcm = library_.find(name);
  return pcm ? static_cast<float>(pcm->seconds()) : 0.0f;
}

// Takes the first idle channel, else the busy one with the lowest serial, non-looping sounds
// first. With shot 7, loop 3 and shot 5 on channels 0, 1 and 2, the result is 2; a loop is cut
// only when every channel loops.
int AudioSystem::pickChannel() const {
  int oldest = -1, oldestLoop = -1;
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
    if (!backend_->busy(c)) return c;
    const Channel& ch = channels_[static_cast<std::size_t>(c)];
    int& slot = ch.loop ? oldestLoop : oldest;
    if (slot < 0 || ch.serial < channels_[static_cast<std::size_t>(slot)].serial) slot = c;
  }
  // Music and engine hums loop; cutting one would be heard much longer than a lost shot.
  return oldest >= 0 ? oldest : oldestLoop;
}

Voice AudioSystem::play(const AudioClip& clip, float volume, bool loop) { return replay({}, clip, volume, loop); }

Voice AudioSystem::replay(Voice previous, const AudioClip& clip, float volume, bool loop) {
  settle(true);
  const bool restart = current(previous);
  // Halting comes before the clip checks, so a restart with an empty or unknown clip still
  // silences the previous sound.
  if (restart) backend_->halt(previous.channel);
  if (!clip) return {};
  auto it = clipIndex_.find(clip.name);
  if (it == clipIndex_.end()) {
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), clip.name) == reportedMissing_.end()) {
      reportedMissing_.push_back(clip.name);
      logWarning("no sound clip named \"" + clip.name + "\"; it plays silently");
    }
    return {};
  }
  const int channel = restart ? previous.channel : pickChannel();
  if (!backend_->start(channel, it->second, std::clamp(volume, 0.0f, 1.0f), loop)) return {};
  Channel& ch = channels_[static_cast<std::size_t>(channel)];
  // The new serial makes earlier voices of this channel stale, including `previous` after a
  // restart.
  ch = {++gNextSerial, clock_, loop};
  return {channel, ch.serial};
}

// Tells whether the channel still belongs to this voice, not whether it sounds: a finished sound
// stays current until its channel is reused. Serial 0 fails the first test, so an empty Voice
// cannot match an unused channel.
bool AudioSystem::current(Voice v) const {
  return v && v.channel >= 0 && v.channel < static_cast<int>(channels_.size()) &&
         channels_[static_cast<std::size_t>(v.channel)].serial == v.serial;
}

void AudioSystem::stop(Voice voice) {
  if (current(voice)) backend_->halt(voice.channel);
}

bool AudioSystem::isPlaying(Voice voice) const { return current(voice) && backend_->busy(voice.channel); }

void AudioSystem::setVolume(Voice voice, float volume) {
  if (current(voice)) backend_->setVolume(voice.channel, std::clamp(volume, 0.0f, 1.0f));
}

double AudioSystem::playTime(Voice voice) const {
  return isPlaying(voice) ? clock_ - channels_[static_cast<std::size_t>(voice.channel)].startedAt : 0.0;
}

void AudioSystem::stopAll() {
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) backend_->halt(c);
}

int AudioSystem::playingCount() const {
  int n = 0;
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) n += backend_->busy(c) ? 1 : 0;
  return n;
}

void AudioSystem::advance(double seconds) {
  assert(seconds >= 0);
  // Only polls, so a frame does not wait for the worker.
  settle(false);
  clock_ += seconds;
  backend_->advance(seconds);
}

}  // namespace sb
