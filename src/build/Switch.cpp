#include "build/Switch.h"

#include "build/ConnectTool.h"
#include "build/Switching.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/LineDrawer.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/Frozen.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"
#include "vocab/Vocabulary.h"

namespace build {

void Switch::reflect(sb::Fields<Switch>& f) {
  f.add("on", &Switch::on).add("onSprite", &Switch::onSprite).add("offSprite", &Switch::offSprite);
}

void Switch::setOn(bool value) {
  on = value;
  for (Wire* w : wiresOf(scene()))
    if (w->from.get() == &object())
      if (sb::Object* target = w->to.get()) switchItem(scene(), *target, on);
  showPicture();
}

void Switch::toggle() {
  sandbox::Edit edit(scene(), sandbox::EditKind::Toggle);
  setOn(!on);
}

void Switch::update() {
  showPicture();
  // A tap is a press let go where it started; a drag only moves the switch. While a tool is
  // on, the tap belongs to the tool.
  const auto* press = object().get<stickPress>();
  if (!press) return;
  const sb::Vec2 here = transform().position().xy();
  if (press->press && !wasPressed_) pressedAt_ = here;
  const bool released = wasPressed_ && !press->press;
  wasPressed_ = press->press;
  // A still press wobbles the switch on the pointer's hinge by a hair; that is no move.
  constexpr float kMinMove = 0.05f;
  if (!released || sb::distance(here, pressedAt_) > kMinMove) return;
  const display* d = scene().onMainCamera<display>();
  if ((d && d->ropeMode != 0) || ConnectTool::showing(scene())) return;
  toggle();
}

void Switch::showPicture() {
  if (shown_ && shownOn_ == on) return;
  shown_ = true;
  shownOn_ = on;
  auto* sprite = object().get<sb::SpriteRenderer>();
  const sb::Sprite& picture = on ? onSprite : offSprite;
  if (sprite && picture) sprite->sprite = picture;
}

void Wire::reflect(sb::Fields<Wire>& f) { f.add("from", &Wire::from).add("to", &Wire::to); }

void Wire::update() {
  const sb::Object* a = from.get();
  const sb::Object* b = to.get();
  if (!a || !b || a->destroyPending() || b->destroyPending()) {
    scene().destroy(&object());
    return;
  }
  if (!line_) line_ = object().get<sb::LineDrawer>();
  if (!tool_) tool_ = ConnectTool::of(scene());
  sb::LineDrawer* line = line_.get();
  if (!line) return;
  const ConnectTool* tool = tool_.get();
  const bool show = tool && tool->mode != ToolMode::Off;
  if (line->enabled() != show) line->setEnabled(show);
  if (!show) return;
  line->setPointCount(2);
  line->setPoint(0, a->transform().position().xy());
  line->setPoint(1, b->transform().position().xy());
}

Switch* switchOf(sb::Object& part) { return sandbox::itemRoot(part).get<Switch>(); }

Wire* wire(sb::Scene& scene, sb::Object& switchPart, sb::Object& target) {
  Switch* s = switchOf(switchPart);
  sb::Object& to = sandbox::itemRoot(target);
  if (!s || &to == &s->object() || !switchable(scene, to)) return nullptr;
  for (const Wire* w : wiresOf(scene))
    if (w->from.get() == &s->object() && w->to.get() == &to) return nullptr;
  sb::Object& o = scene.createObject("Wire");
  auto& w = o.add<Wire>();
  w.from = &s->object();
  w.to = &to;
  auto& line = o.add<sb::LineDrawer>();
  line.layer = std::string(vocab::kRopeLayer);
  line.order = vocab::kRopeOrder;
  line.startWidth = line.endWidth = 0.03f;
  line.startColor = line.endColor = sb::Color{1, 0.8f, 0.25f, 0.9f};
  switchItem(scene, to, s->on);
  w.update();
  return &w;
}

std::vector<Wire*> wiresOf(const sb::Scene& scene) {
  std::vector<Wire*> out;
  for (sb::Object* root : scene.roots())
    if (!root->destroyPending())
      if (auto* w = root->get<Wire>()) out.push_back(w);
  return out;
}

int cutWires(sb::Scene& scene, sb::Object& part) {
  const sb::Object* root = &sandbox::itemRoot(part);
  int cut = 0;
  for (Wire* w : wiresOf(scene))
    if (w->from.get() == root || w->to.get() == root) {
      scene.destroy(&w->object());
      ++cut;
    }
  return cut;
}

}  // namespace build
