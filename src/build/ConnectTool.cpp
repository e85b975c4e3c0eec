#include "build/ConnectTool.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "build/Switch.h"
#include "build/Switching.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sandbox/Frozen.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"

namespace build {
namespace {

constexpr const char* kModeNames[] = {"off", "pin", "weld", "hinge", "motor", "spring", "wire"};
constexpr int kModeCount = static_cast<int>(std::size(kModeNames));

// The tool's picture in each mode: white off, then one colour per connector as its marker.
constexpr sb::Color kModeTints[] = {{1, 1, 1, 1},         {1, 0.45f, 0.4f, 1},  {0.8f, 0.8f, 0.9f, 1},
                                    {1, 0.85f, 0.3f, 1},  {0.4f, 1, 0.5f, 1},   {0.5f, 0.8f, 1, 1},
                                    {1, 0.75f, 0.25f, 1}};
constexpr const char* kModeLabels[] = {"", "PIN", "WELD", "HINGE", "MOTOR", "SPRING", "WIRE"};

std::optional<Kind> kindOf(ToolMode m) {
  switch (m) {
    case ToolMode::Pin: return Kind::Pin;
    case ToolMode::Weld: return Kind::Weld;
    case ToolMode::Hinge: return Kind::Hinge;
    case ToolMode::Motor: return Kind::Motor;
    case ToolMode::Spring: return Kind::Spring;
    default: return std::nullopt;
  }
}

}  // namespace

void ConnectTool::reflect(sb::Fields<ConnectTool>& f) {
  f.addEnum("mode", &ConnectTool::mode, {std::begin(kModeNames), std::end(kModeNames)});
  f.add("picked", &ConnectTool::picked).add("breakForce", &ConnectTool::breakForce).range(0, 1e9f);
  f.add("useLimits", &ConnectTool::useLimits).add("lowerAngle", &ConnectTool::lowerAngle).range(-360, 360);
  f.add("upperAngle", &ConnectTool::upperAngle).range(-360, 360);
  f.add("motorSpeed", &ConnectTool::motorSpeed).range(-3600, 3600);
  f.add("motorTorque", &ConnectTool::motorTorque).range(0, 1e6f);
  f.add("springHertz", &ConnectTool::springHertz).range(0, 60);
  f.add("springDamping", &ConnectTool::springDamping).range(0, 10);
}

void ConnectTool::cycle() {
  mode = static_cast<ToolMode>((static_cast<int>(mode) + 1) % kModeCount);
  picked = nullptr;
}

void ConnectTool::cycleBreakForce() {
  std::size_t i = 0;
  while (i < std::size(kBreakChoices) && kBreakChoices[i] != breakForce) ++i;
  breakForce = kBreakChoices[(i + 1) % std::size(kBreakChoices)];
}

namespace {
// The choice after `now` in `choices`, the first when `now` is none of them.
template <std::size_t N>
float nextOf(const float (&choices)[N], float now) {
  for (std::size_t i = 0; i < N; ++i)
    if (choices[i] == now) return choices[(i + 1) % N];
  return choices[0];
}
}  // namespace

void ConnectTool::cycleSpringHertz() { springHertz = nextOf(kSpringHertzChoices, springHertz); }

void ConnectTool::cycleMotorSpeed() { motorSpeed = nextOf(kMotorSpeedChoices, motorSpeed); }

void ConnectTool::cycleLimits() {
  // Free, then each choice in turn, then free again.
  std::size_t i = 0;
  while (useLimits && i < std::size(kLimitChoices) && kLimitChoices[i] != upperAngle) ++i;
  const std::size_t next = useLimits ? i + 1 : 0;
  useLimits = next < std::size(kLimitChoices);
  if (!useLimits) return;
  lowerAngle = -kLimitChoices[next];
  upperAngle = kLimitChoices[next];
}

Settings ConnectTool::newSettings() const {
  Settings s;
  s.useLimits = useLimits;
  s.lowerAngle = lowerAngle;
  s.upperAngle = upperAngle;
  s.motorSpeed = motorSpeed;
  s.motorTorque = motorTorque;
  s.springHertz = springHertz;
  s.springDamping = springDamping;
  s.breakForce = breakForce > 0 ? breakForce : std::numeric_limits<float>::infinity();
  return s;
}

bool ConnectTool::press(sb::Object& x, sb::Vec2 point) {
  if (mode == ToolMode::Off) return false;
  sb::Scene& s = scene();
  if (mode == ToolMode::Wire) {
    // First the switch, then what it is to switch.
    sb::Object* first = picked.get();
    if (!first) {
      if (switchOf(x)) picked = &x;
      return false;
    }
    picked = nullptr;
    if (&sandbox::itemRoot(*first) == &sandbox::itemRoot(x) || !switchable(s, x)) return false;
    sandbox::Edit edit(s, sandbox::EditKind::Connect);
    if (!wire(s, *first, x)) edit.cancel();
    return true;
  }
  const Kind kind = *kindOf(mode);
  if (!joinsTwo(kind)) {
    sandbox::Edit edit(s, sandbox::EditKind::Connect);
    if (!connect(s, kind, x, nullptr, point, point, newSettings())) {
      edit.cancel();
      return false;
    }
    return true;
  }
  sb::Object* first = picked.get();
  if (!first || first->destroyPending()) {
    picked = &x;
    pickedAt = point;
    return false;
  }
  picked = nullptr;
  // Two parts of one item join nothing worth a connector: the second tap starts again.
  if (&sandbox::itemRoot(*first) == &sandbox::itemRoot(x)) {
    picked = &x;
    pickedAt = point;
    return false;
  }
  sandbox::Edit edit(s, sandbox::EditKind::Connect);
  if (!connect(s, kind, *first, &x, pickedAt, point, newSettings())) {
    edit.cancel();
    return false;
  }
  return true;
}

ConnectTool* ConnectTool::of(const sb::Scene& scene) { return scene.onMainCamera<ConnectTool>(); }

bool ConnectTool::showing(const sb::Scene& scene) {
  const ConnectTool* t = of(scene);
  return t && t->mode != ToolMode::Off;
}

void ConnectButton::reflect(sb::Fields<ConnectButton>& f) {
  f.add("img", &ConnectButton::img).add("label", &ConnectButton::label).add("breakLabel", &ConnectButton::breakLabel);
  f.add("optionLabel", &ConnectButton::optionLabel).add("speedLabel", &ConnectButton::speedLabel);
  f.handler("onConnectClick", &ConnectButton::onConnectClick).handler("onBreakClick", &ConnectButton::onBreakClick);
  f.handler("onOptionClick", &ConnectButton::onOptionClick).handler("onSpeedClick", &ConnectButton::onSpeedClick);
}

void ConnectButton::start() { show(); }

void ConnectButton::onConnectClick() {
  if (ConnectTool* t = ConnectTool::of(scene())) t->cycle();
  show();
}

void ConnectButton::onBreakClick() {
  if (ConnectTool* t = ConnectTool::of(scene())) t->cycleBreakForce();
  show();
}

void ConnectButton::onOptionClick() {
  if (ConnectTool* t = ConnectTool::of(scene())) {
    if (t->mode == ToolMode::Spring) t->cycleSpringHertz();
    else t->cycleLimits();
  }
  show();
}

void ConnectButton::onSpeedClick() {
  if (ConnectTool* t = ConnectTool::of(scene())) t->cycleMotorSpeed();
  show();
}

void ConnectButton::show() {
  const ConnectTool* t = ConnectTool::of(scene());
  const int m = t ? static_cast<int>(t->mode) : 0;
  if (sb::Object* o = img.get())
    if (auto* image = o->get<sb::UiImage>()) image->tint = kModeTints[m];
  if (sb::Object* o = label.get())
    if (auto* text = o->get<sb::Label>()) text->text = kModeLabels[m];
  if (sb::Object* o = breakLabel.get()) {
    // The break choice matters only while the tool makes connectors.
    o->setActive(m != 0);
    if (auto* text = o->get<sb::Label>()) {
      const float force = t ? t->breakForce : 0;
      text->text = force <= 0 ? "UNBREAKABLE" : force >= kBreakChoices[1] ? "STRONG" : "WEAK";
    }
  }
  if (sb::Object* o = optionLabel.get()) {
    // Limits are a hinge's and a motor's, stiffness a spring's; the others have no option.
    const bool turns = t && (t->mode == ToolMode::Hinge || t->mode == ToolMode::Motor);
    const bool spring = t && t->mode == ToolMode::Spring;
    o->setActive(turns || spring);
    if (auto* text = o->get<sb::Label>()) {
      if (spring) text->text = t->springHertz < 3 ? "SOFT" : t->springHertz > 3 ? "STIFF" : "MEDIUM";
      else text->text = t && t->useLimits ? "LIMIT " + std::to_string(static_cast<int>(t->upperAngle)) : "FREE TURN";
    }
  }
  if (sb::Object* o = speedLabel.get()) {
    o->setActive(t && t->mode == ToolMode::Motor);
    if (auto* text = o->get<sb::Label>())
      text->text = "SPEED " + std::to_string(static_cast<int>(t ? t->motorSpeed : Settings{}.motorSpeed));
  }
}

void toolPress(display& d, sb::Object& x) {
  sb::Scene& s = d.scene();
  if (d.ropeMode == 2) {
    // The rope's cut takes every connector and wire on the tapped item with it.
    const sb::Object& root = sandbox::itemRoot(x);
    bool any = false;
    for (const Connector* c : connectorsOf(s)) any = any || c->holds(root);
    for (const Wire* w : wiresOf(s)) any = any || w->from.get() == &root || w->to.get() == &root;
    if (!any) return;
    sandbox::Edit edit(s, sandbox::EditKind::Disconnect);
    cutConnectors(s, x);
    cutWires(s, x);
    return;
  }
  // While the rope ties, the taps are the rope's: one tap never makes a rope and a connector.
  if (d.ropeMode != 0) return;
  ConnectTool* tool = ConnectTool::of(s);
  if (!tool || tool->mode == ToolMode::Off) return;
  const sb::InputSystem* input = s.findSystem<sb::InputSystem>();
  tool->press(x, input ? input->pointerWorld() : x.transform().position().xy());
}

}  // namespace build
