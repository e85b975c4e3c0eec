#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace sb {

namespace {

bool takesPointer(const Object& o) {
  if (const auto* img = o.get<UiImage>(); img && img->raycastTarget && img->isActiveAndEnabled()) return true;
  if (const auto* label = o.get<Label>(); label && label->raycastTarget && label->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(&scene) {
  // Systems live as long as their scene, so the capture never outlives this system.
  scene.system<InputSystem>().setPointerCapture([this](Vec2 p) { return controlAt(p) != nullptr; });
}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& canvas) {
  Ref<Canvas> r = &canvas;
  if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
  laidOutFrame_ = ~std::uint64_t{0};
}

void UiSystem::removeCanvas(Canvas& canvas) {
  Ref<Canvas> r = &canvas;
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), r), canvases_.end());
  laidOutFrame_ = ~std::uint64_t{0};
}

void UiSystem::draw(Scene&) { layout(); }

void UiSystem::objectDestroyed(Object& object) {
  if (index_.count(&object)) laidOutFrame_ = ~std::uint64_t{0};
}

void UiSystem::ensureLayout() {
  if (laidOutFrame_ != scene_->time().frameCount()) layout();
}

const std::vector<UiNode>& UiSystem::nodes() {
  ensureLayout();
  return nodes_;
}

const UiNode* UiSystem::node(const Object& object) {
  ensureLayout();
  auto it = index_.find(&object);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

void UiSystem::layout() {
  laidOutFrame_ = scene_->time().frameCount();
  nodes_.clear();
  index_.clear();
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                  canvases_.end());
  const Object* camObject = scene_->mainCamera();
  const Camera* cam = camObject ? camObject->get<Camera>() : nullptr;
  if (!cam) return;
  const int w = cam->screenWidth(), h = cam->screenHeight();

  std::vector<Canvas*> top;
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.get();
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another one is part of that one's tree.
    bool nested = false;
    for (const Object* o = c->object().parent(); o && !nested; o = o->parent()) nested = o->get<Canvas>() != nullptr;
    if (!nested) top.push_back(c);
  }
  std::stable_sort(top.begin(), top.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->object().serial() < b->object().serial();
  });
  const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
  for (Canvas* c : top) {
    const float k = c->scaleFactor(w, h);
    layoutTree(c->object(), *c, screen, {k, k}, {1, 1});
  }
}

void UiSystem::layoutTree(Object& object, Canvas& canvas, const Rect& parent, Vec2 units, Vec2 mirror) {
  RectTransform* rt = object.get<RectTransform>();
  Rect r = parent;
  Vec2 inner = units;
  // The canvas itself always covers the screen; an object without a rect fills its parent.
  if (rt && &object != &canvas.object()) {
    r = rt->place(parent, units);
    inner = rt->childUnits(units);
    // A negative scale keeps the rect where it is and turns its picture over.
    if (rt->scale.x < 0) mirror.x = -mirror.x;
    if (rt->scale.y < 0) mirror.y = -mirror.y;
  }
  if (rt) rt->screenRect_ = r;
  index_[&object] = nodes_.size();
  nodes_.push_back(UiNode{&object, &canvas, r, inner, mirror});
  for (int i = 0; i < object.childCount(); ++i) {
    Object* child = object.child(i);
    if (child->activeInHierarchy()) layoutTree(*child, canvas, r, inner, mirror);
  }
}

Object* UiSystem::controlAt(Vec2 screen) {
  ensureLayout();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    Object& o = *it->object;
    if (o.activeInHierarchy() && it->canvas->isActiveAndEnabled() && it->screen.contains(screen) && takesPointer(o))
      return &o;
  }
  return nullptr;
}

Button* UiSystem::enabledButton(const Object& object) {
  for (Button* b : object.getAll<Button>())
    if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

Object* UiSystem::pressTarget(Object* hit) {
  for (Object* o = hit; o; o = o->parent()) {
    if (enabledButton(*o)) return o;
    if (o->get<Canvas>()) break;  // presses do not leave their canvas
  }
  return hit;
}

Button* UiSystem::buttonAt(Vec2 screen) {
  Object* hit = controlAt(screen);
  return hit ? enabledButton(*pressTarget(hit)) : nullptr;
}

void UiSystem::afterFixedSteps(Scene& scene) {
  ensureLayout();
  const Input& in = scene.system<InputSystem>().input();
  Object* hit = in.hasPointer() ? controlAt(in.primaryPosition()) : nullptr;
  hover_.update(hit ? pressTarget(hit) : nullptr);

  // A click is a press that began on a button and was released over that same button.
  auto press = [&] { pressed_ = buttonAt(in.primaryDownPosition()); };
  auto release = [&] {
    Button* b = pressed_.get();
    pressed_ = nullptr;
    if (b && b->interactable && b->isActiveAndEnabled() && buttonAt(in.primaryUpPosition()) == b) b->click();
  };
  if (in.primaryUpBeforeDown()) {
    release();
    press();
  } else {
    if (in.primaryDown()) press();
    if (in.primaryUp()) release();
  }
  routeOtherFingers(in);
}

// A phone's own buttons answer every finger: a second finger taps delete-all while the first
// still drags an item. Each other finger clicks the button it went down on if it lifts over it.
void UiSystem::routeOtherFingers(const Input& in) {
  for (const Touch& t : in.touches()) {
    if (t.primary) continue;
    switch (t.phase) {
      case TouchPhase::Began:
        fingerPressed_[t.id] = buttonAt(t.position);
        break;
      case TouchPhase::Ended: {
        auto it = fingerPressed_.find(t.id);
        if (it == fingerPressed_.end()) break;
        Button* b = it->second.get();
        fingerPressed_.erase(it);
        if (b && b->interactable && b->isActiveAndEnabled() && buttonAt(t.position) == b) b->click();
        break;
      }
      case TouchPhase::Cancelled:
        fingerPressed_.erase(t.id);
        break;
      default:
        break;
    }
  }
  // Fingers that left without an end this system saw (a scene change, releaseAll) are forgotten.
  for (auto it = fingerPressed_.begin(); it != fingerPressed_.end();) {
    const bool live = std::any_of(in.touches().begin(), in.touches().end(),
                                  [&](const Touch& t) { return t.id == it->first; });
    it = live ? std::next(it) : fingerPressed_.erase(it);
  }
}

}  // namespace sb
