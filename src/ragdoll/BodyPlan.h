#pragma once
// The ragdoll's body plan as the ragdoll controller relies on it. The ragdoll templates are
// written by scripts/make_ragdolls.py, which reads these numbers from this file, so the
// templates and the code cannot drift apart.
#include <array>
#include <cstddef>

namespace ragdoll {

/// Full health; a healthy ragdoll's bar is kMaxHealth * kBarPerHealth wide.
inline constexpr int kMaxHealth = 10;
inline constexpr float kBarPerHealth = 0.175f;
/// The torso's place among the root's children (the head is child 0).
inline constexpr int kTorsoChild = 1;
/// Parts whose hinge motors hold the ragdoll up while it stands...
inline constexpr std::array<std::size_t, 6> kMotorParts{0, 2, 7, 8, 9, 10};
/// ...and the legs that keep their angle while it stands.
inline constexpr std::array<std::size_t, 4> kFrozenParts{7, 8, 9, 10};

}  // namespace ragdoll
