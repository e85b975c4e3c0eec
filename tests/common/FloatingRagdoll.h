#pragma once
// A ragdoll built in code, for tests that need the parts and joints of one but none of the
// shipped template's looks, sizes or masses.
#include <string>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"

namespace gametest {

/// An 11-part ragdoll stacked at x, floating without gravity: child 0 the head "glava" above the
/// torso, child 1 the torso "telo1" at `at`, the rest "stick" spread below, every part a 0.3 box
/// hinged to the torso, and a voice on the root. `frozenLegs` freezes the rotation of parts 7 to 10.
inline stick& makeFloatingRagdoll(sb::Scene& scene, sb::Vec2 at, const std::string& name, bool frozenLegs) {
  sb::Object& root = scene.createObject(name);
  root.setTag("stick");
  root.transform().setPosition(at);
  root.add<sb::SoundPlayer>();
  stick& s = root.add<stick>();
  sb::RigidBody* torsoBody = nullptr;
  for (int i = 0; i < 11; ++i) {
    sb::Object& part = scene.createObject("part" + std::to_string(i), &root);
    part.setTag(i == 0 ? "glava" : i == 1 ? "telo1" : "stick");
    // The torso sits at the root; the head above it, the other parts spread below.
    const float y = i == 0 ? 0.45f : i == 1 ? 0.0f : -0.3f - 0.08f * static_cast<float>(i);
    part.transform().setLocalPosition(sb::Vec3{0, y, 0});
    auto& body = part.add<sb::RigidBody>();
    body.setGravityScale(0);
    if (frozenLegs && i >= 7) body.setFreezeRotation(true);
    auto& collider = part.add<sb::Collider>();
    collider.setBox({0.3f, 0.3f});
    s.childrens.push_back(&collider);
    if (i == 1) torsoBody = &body;
    else part.add<sb::HingeJoint>().setConnectedBody(torsoBody);
  }
  return s;
}

}  // namespace gametest
