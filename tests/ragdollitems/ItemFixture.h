#pragma once
// The ragdoll scene of the ragdoll tests plus what the held items need: an eating clip at
// element 2 of display.sounds, the hidden clothing inside each ragdoll (head children 0 to 5,
// the torso's child 0, a boot under each foot), and syringes, food and wearables built in code,
// held or not, the way a press leaves them.
#include "ragdoll/RagdollFixture.h"

#include <optional>
#include <string>

#include "platform/audio/SoundPlayer.h"
#include "platform/physics/Collision.h"
#include "ragdollitems/Hrana.h"
#include "ragdollitems/Naocare.h"
#include "ragdollitems/spric.h"
#include "sandbox/stickPress.h"

namespace itemtest {

struct ItemFixture : sbtest::RagdollFixture {
  void SetUp() override {
    RagdollFixture::SetUp();
    for (const char* clip : {"explosion", "zap", "crunch", "inject"})
      ASSERT_TRUE(audio.loadRecipe(clip, sbtest::beep(0.4), clip));
    d.sounds = {sb::AudioClip{"explosion"}, sb::AudioClip{"zap"}, sb::AudioClip{"crunch"}};
  }

  /// A standing ragdoll with its clothing hidden inside, as the templates carry it; without a
  /// place, each stands 6 units right of the last, so that frames run by a test keep them apart.
  stick& ragdoll(std::optional<sb::Vec2> at = {}, const std::string& name = "Stick(Clone)") {
    sb::Object& root = makeRagdoll(name, false, "human", at ? *at : sb::Vec2{6.0f * static_cast<float>(placed_++), 3});
    const auto hide = [&](int part, const std::string& piece) {
      sb::Object& o = scene.createObject(piece, root.child(part));
      o.add<sb::SpriteRenderer>().sprite = sb::Sprite{piece};
      o.setActive(false);
    };
    for (const char* piece : {"cap", "naocare", "gasMask", "helmet1", "helmet3", "helmetSpartan"}) hide(0, piece);
    hide(1, "medal");
    hide(8, "boot");
    hide(10, "boot");
    return *root.get<stick>();
  }

  /// A pressable item named as a spawned copy, floating, held when asked: held means its press
  /// is on and it is the dragged object, as a press leaves it. Without a place, items float in
  /// a row far above and aside of the ragdolls (which fall); the tests hand them their touches.
  sb::Object& item(const std::string& name, bool held, std::optional<sb::Vec2> at = {}) {
    sb::Object& o = scene.createObject(name);
    o.transform().setPosition(at ? *at : sb::Vec2{-40.0f - 2.0f * static_cast<float>(items_++), 50});
    o.add<sb::RigidBody>().setGravityScale(0);
    o.add<sb::Collider>().setBox({0.2f, 0.6f});
    o.add<sb::SoundPlayer>();
    o.add<stickPress>();
    if (held) hold(o);
    else d.pressedInst = nullptr;
    return o;
  }

  void hold(sb::Object& o) {
    o.get<stickPress>()->press = true;
    d.pressedInst = &o;
  }

  spric& syringe(int number, bool held = true, std::optional<sb::Vec2> at = {}) {
    sb::Object& o = item("spric" + std::to_string(number) + "(Clone)", held, at);
    o.setTag("spric");
    spric& s = o.add<spric>();
    s.spricNumber = number;
    s.spricSound = sb::AudioClip{"inject"};
    return s;
  }

  Hrana& food(int heals, bool held = true) {
    Hrana& h = item("burger1(Clone)", held).add<Hrana>();
    h.addHealth = heals;
    return h;
  }

  Naocare& wearable(const std::string& copyName, bool held = true) { return item(copyName, held).add<Naocare>(); }

  /// What the physics reports when an item touches part i of a ragdoll.
  static sb::Collision touching(const stick& s, int part, sb::Vec2 point = {0.2f, 3.1f}) {
    sb::Collision c;
    c.collider = s.childrens[static_cast<std::size_t>(part)].get();
    c.object = &c.collider->object();
    c.rigidbody = c.object->get<sb::RigidBody>();
    c.point = point;
    return c;
  }

  /// Whether the item leaves at the end of this frame (one frame is run to see).
  bool gone(const sb::Component& c) {
    sb::Ref<sb::Object> o = &c.object();
    frames(1);
    return !o;
  }
  static bool pressed(const sb::Component& c) { return c.object().get<stickPress>()->press; }
  static bool voicePlaying(const stick& s) { return s.object().get<sb::SoundPlayer>()->isPlaying(); }
  int bloodCount() const { return static_cast<int>(rootsNamed("blood(Clone)").size()); }
  static bool shown(const stick& s, int part, int piece) {
    return s.object().child(part)->child(piece)->activeSelf();
  }

 private:
  int placed_ = 0;
  int items_ = 0;
};

}  // namespace itemtest
