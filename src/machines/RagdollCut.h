#pragma once
#include <vector>

#include "platform/core/Assets.h"

namespace sb {
class Object;
class SoundPlayer;
}  // namespace sb
class stick;

namespace machines {

/// Which body parts a cut frees.
enum class CutParts { All, EvenOnly };

/// The ragdoll that owns a touched object: the `stick` on its parent when the object bears one
/// of the three body-part tags, else nullptr (an item, or a tagged part of no ragdoll).
stick* ragdollOfPart(const sb::Object* touched);

/// Cuts a ragdoll apart, the way every blade and beam does: the hinge of each chosen part goes
/// (a part without one is skipped), optionally with a random fling of up to 2000 left, 1000
/// right and 0 to 2000 up per freed part, then the ragdoll goes limp, its joints count as cut
/// and it removes itself 2 s later. A ragdoll already cut is left alone and false returned, so
/// however many hazards touch it at once, it is cut once.
bool cutApart(stick& ragdoll, CutParts parts, bool fling);

/// What a cutting beam does when `touched` enters it: when it is a body part of an intact
/// ragdoll, the whole ragdoll is cut apart (the chosen parts, flung), blood is spawned where the
/// part is and `voice` screams one of the shared death cries. Returns whether it cut; anything
/// else that touches the beam is left alone. The caller names itself as the event source.
bool beamCut(sb::Object& touched, CutParts parts, sb::SoundPlayer* voice);

/// Plays element 0 or 1 of clips (drawn at random) on player; the draw is made even when the
/// player or the clip is missing, so the random sequence does not depend on content.
void playOneOf(sb::SoundPlayer* player, const std::vector<sb::AudioClip>& clips);

/// Spawns a copy of a template at a point with no rotation and activates it, or nothing.
sb::Object* spawnAt(const sb::Object* original, float x, float y, float rotation = 0);

}  // namespace machines
