#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/PcmClip.h"

namespace sb {

/// The bytes of a RIFF WAVE file (16-bit PCM, mono) holding a clip: how clips reach SDL_mixer,
/// which converts them to the device's format, and how a clip can be saved to listen to.
std::vector<std::uint8_t> toWav(const PcmClip& clip);

}  // namespace sb
