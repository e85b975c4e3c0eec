#pragma once
// The shipped sandbox scene with its undo history, fed through the pointer and keys the way a
// player plays it, and captures compared number by number within a tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "save/SaveFixture.h"
#include "save/SceneCapture.h"
#include "undo/UndoHistory.h"

namespace undotest {

/// Whether two captures agree: the same shape, strings and flags equal, places within
/// `tolerance`. A ragdoll lying on the floor never quite keeps still (its limbs twitch a degree
/// or so at some ten degrees a second), and the edits played through the pointer take their
/// snapshot a frame or two after the test's capture, so turns are held to a degree and speeds
/// to 15 units (or degrees) a second. Returns where they first differ, or "".
inline std::string differs(const nlohmann::json& a, const nlohmann::json& b, double tolerance, const std::string& at = "") {
  if (a.is_number() && b.is_number()) {
    double allowed = tolerance;
    if (at.ends_with("pose[3]")) allowed = std::max(tolerance, 1.0);
    if (at.find("velocity[") != std::string::npos) allowed = std::max(tolerance, 15.0);
    return std::fabs(a.get<double>() - b.get<double>()) <= allowed ? "" : at + ": " + a.dump() + " vs " + b.dump();
  }
  if (a.type() != b.type()) return at + ": " + a.dump() + " vs " + b.dump();
  if (a.is_array()) {
    if (a.size() != b.size()) return at + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " entries";
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::string d = differs(a[i], b[i], tolerance, at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
    return "";
  }
  if (a.is_object()) {
    for (const auto& [k, v] : a.items()) {
      if (!b.contains(k)) return at + "." + k + " missing";
      if (std::string d = differs(v, b[k], tolerance, at + "." + k); !d.empty()) return d;
    }
    for (const auto& [k, v] : b.items())
      if (!a.contains(k)) return at + "." + k + " added";
    return "";
  }
  return a == b ? "" : at + ": " + a.dump() + " vs " + b.dump();
}

struct UndoSandbox : savetest::Sandbox {
  UndoHistory& history = *scene->onMainCamera<UndoHistory>();

  sb::Input& input() { return scene->system<sb::InputSystem>().input(); }
  nlohmann::json capture() const { return save::captureScene(*scene); }
  sb::Vec2 screenOf(sb::Vec2 world) const {
    return scene->mainCamera()->get<sb::Camera>()->worldToScreen(world);
  }
  sb::Vec2 screenOf(const sb::Object& o) const { return screenOf(o.transform().position().xy()); }
  sb::Vec2 controlCenter(const std::string& name) {
    const sb::Object* o = scene->find(name);
    EXPECT_NE(o, nullptr) << name;
    const sb::UiNode* n = o ? scene->system<sb::UiSystem>().node(*o) : nullptr;
    return n ? n->screen.center() : sb::Vec2{};
  }
  /// Presses at a screen point, goes to another in `steps` frames and lets go.
  void drag(sb::Vec2 from, sb::Vec2 to, int steps = 12) {
    input().pointerMove(from);
    run(1);
    input().pointerDown(from);
    run(1);
    for (int i = 1; i <= steps; ++i) {
      input().pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      run(1);
    }
    input().pointerUp(to);
    run(1);
  }
  void tap(sb::Vec2 at) { drag(at, at, 0); }
  void keys(std::initializer_list<sb::Key> held) {
    for (sb::Key k : held) input().key(k, true);
    run(1);
    for (sb::Key k : held) input().key(k, false);
    run(1);
  }
};

}  // namespace undotest
