/*
 * Looks up the display on the scene's main camera once, at construction, and answers each getter
 * from that pointer. Lists are returned by reference, straight from the display or from a shared
 * empty vector, and templates as plain pointers that may be null. Nothing is copied, so a result
 * must not be used after the display is gone.
 */
#include "sandbox/SharedContent.h"

#include "platform/core/Scene.h"
#include "sandbox/display.h"

namespace sandbox {

namespace {

// These live as long as the program because the getters return references; an empty vector made
// inside a getter would leave its caller with a dangling one.
const std::vector<sb::AudioClip> kNoClips;
const std::vector<sb::Sprite> kNoSprites;

}  // namespace

// d_ stays null when the main camera yields no display, and each getter tests for that.
SharedContent::SharedContent(const sb::Scene& scene) : d_(scene.onMainCamera<display>()) {}

const std::vector<sb::AudioClip>& SharedContent::stickDead() const { return d_ ? d_->stickDead : kNoClips; }
const std::vector<sb::AudioClip>& SharedContent::sounds() const { return d_ ? d_->sounds : kNoClips; }
const std::vector<sb::AudioClip>& SharedContent::musicZvucnik() const { return d_ ? d_->musicZvucnik : kNoClips; }
sb::Object* SharedContent::krvObject() const { return d_ ? d_->krvObject.get() : nullptr; }
sb::Object* SharedContent::explosion() const { return d_ ? d_->explosion.get() : nullptr; }

// Null has three causes here: no display, a look outside 1 to 3, or an empty reference in the
// display.
sb::Object* SharedContent::zombieReal(int look) const {
  if (!d_) return nullptr;
  switch (look) {
    case 1: return d_->zombie1Real.get();
    case 2: return d_->zombie2Real.get();
    case 3: return d_->zombie3Real.get();
    default: return nullptr;
  }
}

const std::vector<sb::Sprite>& SharedContent::magnetOn() const { return d_ ? d_->magnetOn : kNoSprites; }
const std::vector<sb::Sprite>& SharedContent::lampaOn() const { return d_ ? d_->lampaOn : kNoSprites; }
const std::vector<sb::Sprite>& SharedContent::lampaLight() const { return d_ ? d_->lampaLight : kNoSprites; }
const std::vector<sb::Sprite>& SharedContent::strujaEffects() const { return d_ ? d_->strujaEffects : kNoSprites; }
const std::vector<sb::Sprite>& SharedContent::spritesMinobacacRaketa() const {
  return d_ ? d_->spritesMinobacacRaketa : kNoSprites;
}
const std::vector<sb::Sprite>& SharedContent::skakaonica() const { return d_ ? d_->skakaonica : kNoSprites; }
const std::vector<sb::Sprite>& SharedContent::zvucnik() const { return d_ ? d_->zvucnik : kNoSprites; }
const std::vector<sb::Sprite>& SharedContent::luk() const { return d_ ? d_->luk : kNoSprites; }

}  // namespace sandbox
