#pragma once
// What bullets, arrows and missiles share: how a spawner places, turns and pushes a fresh
// projectile, how a held weapon turns to its target, and what a strike does to a ragdoll.
#include "platform/core/Math.h"

namespace sb {
class Component;
class Object;
class Scene;
struct Collision;
}  // namespace sb
class stick;

namespace weapons {

/// Turns a projectile about the view axis through a world point by `angle` degrees; position
/// and orientation turn together. The one implementation behind every projectile's
/// RotateAround.
void RotateAround(sb::Object& projectile, sb::Vec2 point, float angle);

/// One shot from a firing object: the projectile appears at `pivot + offset`, is turned about
/// `pivot` by `angle`, and is pushed once with `force` along the line from `aimFrom` through
/// where it then stands.
struct Shot {
  sb::Vec2 pivot;
  sb::Vec2 offset;
  float angle = 0;
  sb::Vec2 aimFrom;
  float force = 0;
};

/// Spawns a copy of the projectile template for a shot, activates it and pushes it (for one
/// physics step, in ordinary force mode). nullptr when there is no template.
sb::Object* launch(sb::Scene& scene, const sb::Object* projectile, const Shot& shot);

/// The ragdoll whose body part a contact touched ("telo1", "stick" or "glava" under a root
/// with the ragdoll controller), or nullptr.
stick* touchedRagdoll(const sb::Collision& c);

/// A bullet's or an arrow's hit: a standing ragdoll screams and loses `damage` health (a
/// damage of 0 only makes it scream); blood at the contact point, standing or not.
void strike(stick& ragdoll, const sb::Collision& c, int damage);

}  // namespace weapons
