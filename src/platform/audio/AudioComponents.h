#pragma once

namespace sb {

/// Makes the audio module's components known to content loading ("SoundPlayer").
void registerAudioComponents();

}  // namespace sb
