// The shipped missile and bow scripts played headless on the shipped content: the bomb kills and
// throws the ragdoll it falls on, and the held bow's first arrow kills the ragdoll it aims at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "common/HeadlessRun.h"

namespace {

using nlohmann::json;

/// Plays a shipped script for `frames` frames (its screenshots go to a temporary folder) and
/// returns the end-of-run dump's objects.
json play(const std::string& script, int frames) {
  sbtest::HeadlessRun run(frames);
  run.scriptFile(sbtest::shipped("scripts/" + script));
  EXPECT_EQ(run.run(), 0);
  const json dump = run.dump();
  return dump.contains("objects") ? dump["objects"] : json::array();
}

const json* find(const json& objects, const std::string& path) {
  for (const auto& e : objects)
    if (e["path"] == path) return &e;
  return nullptr;
}

const json* component(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

void expectKilled(const json& objects) {
  const json* root = find(objects, "Stick(Clone)");
  ASSERT_NE(root, nullptr);
  const json* ragdoll = component(*root, "stick");
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ((*ragdoll)["fields"]["health"], 0);
  EXPECT_EQ((*ragdoll)["fields"]["stay"], false);
}

TEST(MissileScriptTest, ABombDroppedOnAStandingRagdollKillsItAndThrowsIt) {
  const json objects = play("bomb_on_ragdoll.txt", 360);
  expectKilled(objects);
  const json* torso = find(objects, "Stick(Clone)/torso");
  ASSERT_NE(torso, nullptr);
  // It stood under the camera at x = 0; the blast threw it across the room.
  EXPECT_GT(std::abs((*torso)["position"][0].get<float>()), 5);
  const json* bomb = find(objects, "bomb2(Clone)");
  ASSERT_NE(bomb, nullptr) << "the spent bomb lingers while its sound plays";
  EXPECT_FALSE((*component(*bomb, "SpriteRenderer"))["enabled"].get<bool>());
  EXPECT_FALSE((*component(*bomb, "Collider"))["enabled"].get<bool>());
}

TEST(MissileScriptTest, AHeldBowShootsARagdoll) {
  const json objects = play("bow_shoots_ragdoll.txt", 560);
  expectKilled(objects);
  int spent = 0;
  for (const auto& e : objects)
    if (const json* arrow = e["path"] == "strela(Clone)" ? component(e, "Strela") : nullptr)
      spent += (*arrow)["fields"]["contact"] == true ? 1 : 0;
  EXPECT_GE(spent, 1) << "an arrow struck the ragdoll";
}

}  // namespace
