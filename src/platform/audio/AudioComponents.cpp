/*
 * Adds SoundPlayer to the type registry when registerAudioComponents() is called.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/TypeInfo.h"

namespace sb {

void registerAudioComponents() { TypeRegistry::add<SoundPlayer>(); }

}  // namespace sb
