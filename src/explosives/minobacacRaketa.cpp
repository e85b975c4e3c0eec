#include "explosives/minobacacRaketa.h"

#include "blast/Blast.h"
#include "blast/BlastRows.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

void minobacacRaketa::reflect(sb::Fields<minobacacRaketa>& f) { f.add("explosion", &minobacacRaketa::explosion); }

void minobacacRaketa::onCollisionEnter(const sb::Collision&) {
  // Two contacts can begin in one step; the shell blasts once.
  if (exploded_) return;
  // Set before the blast, so a contact reported while it runs is ignored too.
  exploded_ = true;
  explosives::BlastInputs in;
  in.self = &object();
  in.centre = transform().position().xy();
  auto* sound = object().get<sb::SoundPlayer>();
  in.sound = sound;
  in.effect = explosion.get();
  explosives::blast(scene(), explosives::kMortarShellBlast, in);
  for (auto* sprite : object().getAll<sb::SpriteRenderer>()) sprite->setEnabled(false);
  for (auto* collider : object().getAll<sb::Collider>()) collider->setEnabled(false);
  // The player belongs to the shell, so destroying it at once would cut the sound off; without a
  // player there is nothing to wait for.
  scene().destroy(&object(), sound ? sound->clipLength() : 0);
}
