/*
 * Plays clips through SDL_mixer. open() starts the SDL audio subsystem, then the device, then the
 * channels, and the destructor undoes this in reverse. prepare() turns samples into a Mix_Chunk
 * that this class owns under the clip's index, and start() plays that chunk on a channel.
 */
#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace sb {
namespace {

// Scales 0..1 to SDL_mixer's 0..128 and rounds to nearest: 0.7 gives 89.6, plus 0.5, cut to 90.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(int channels, std::string& why) {
  assert(channels > 0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // 1024 frames is about 23 ms at 44.1 kHz: short enough that a shot sounds with its flash.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(channels);
  return std::unique_ptr<MixerBackend>(new MixerBackend(channels));
}

MixerBackend::~MixerBackend() {
  // -1 halts every channel; chunks must not be freed while playing, and must be freed before the
  // mixer closes.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::prepare(int clip, const PcmClip& pcm) {
  assert(clip >= 0);
  auto index = static_cast<std::size_t>(clip);
  // Gaps are filled with nullptr, which start() treats as a clip that cannot play.
  if (index >= chunks_.size()) chunks_.resize(index + 1, nullptr);
  if (chunks_[index]) {
    Mix_HaltChannel(-1);  // a replaced clip may still be playing somewhere
    Mix_FreeChunk(chunks_[index]);
    chunks_[index] = nullptr;
  }
  std::vector<std::uint8_t> wav = toWav(pcm);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  // The 1 makes SDL_mixer close `rw`. The chunk holds its own decoded samples, so `wav` may go at
  // the end of this function.
  chunks_[index] = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunks_[index]) logError(std::string("sound device refused a clip: ") + Mix_GetError());
  return chunks_[index] != nullptr;
}

bool MixerBackend::start(int channel, int clip, float volume, bool loop) {
  assert(channel >= 0 && channel < channels_);
  assert(clip >= 0 && static_cast<std::size_t>(clip) < chunks_.size());
  Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(clip)];
  if (!chunk) return false;
  // Set before playing, so the sound does not begin at the volume left by the channel's last one.
  Mix_Volume(channel, mixVolume(volume));
  return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

void MixerBackend::halt(int channel) {
  assert(channel >= 0 && channel < channels_);
  Mix_HaltChannel(channel);
}

bool MixerBackend::busy(int channel) const {
  assert(channel >= 0 && channel < channels_);
  return Mix_Playing(channel) != 0;
}

void MixerBackend::setVolume(int channel, float volume) {
  assert(channel >= 0 && channel < channels_);
  Mix_Volume(channel, mixVolume(volume));
}

}  // namespace sb
