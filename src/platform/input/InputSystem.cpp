#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sb {

namespace {

const Camera* mainCamera(const Scene& scene) {
  const Object* o = scene.mainCamera();
  return o ? o->get<Camera>() : nullptr;
}

long long creationOrder(const Object& o) { return static_cast<long long>(o.serial()); }

}  // namespace

InputSystem::InputSystem(Scene& scene)
    : scene_(&scene), own_(std::make_unique<Input>()), input_(own_.get()), drawOrder_(creationOrder) {}

InputSystem::~InputSystem() = default;

void InputSystem::setDrawOrderKey(DrawOrderKey key) {
  // Calling an empty std::function throws, so the default takes its place.
  drawOrder_ = key ? std::move(key) : DrawOrderKey(creationOrder);
}

Vec2 InputSystem::pointerWorld() const {
  const Camera* cam = mainCamera(*scene_);
  return cam ? cam->screenToWorld(input_->primaryPosition()) : Vec2{};
}

// A press that starts in frame 5 and ends in frame 8 keeps its owner through frame 8; frame 9
// clears it.
void InputSystem::beginFrame(Scene&) {
  Input& in = *input_;
  in.beginFrame();
  // The press belongs to the UI from the frame it begins until the frame after it ends.
  if (in.primaryDown())
    pressCaptured_ = capture_ && capture_(in.primaryDownPosition());
  else if (!in.primaryHeld() && !in.primaryUp())
    pressCaptured_ = false;
}

void InputSystem::afterFixedSteps(Scene& scene) {
  const Input& in = *input_;
  // A held captured press keeps blocking the world even after it slides off the control.
  overUi_ = in.hasPointer() &&
            ((pressCaptured_ && in.primaryHeld()) || (capture_ && capture_(in.primaryPosition())));
  hover_.update(overUi_ || !in.hasPointer() ? nullptr : topmostUnderPointer(scene));
}

Object* InputSystem::topmostUnderPointer(Scene& scene) const {
  const Camera* cam = mainCamera(scene);
  PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
  if (!cam || !world) return nullptr;
  // The query lists the newest collider first, so on equal keys the newest one wins.
  Object* best = nullptr;
  long long bestKey = 0;
  bool pickable = false;
  for (Collider* c : world->collidersAtPoint(cam->screenToWorld(input_->primaryPosition()))) {
    Object& o = c->object();
    pickable = pickable || (pickFilter_ && pickFilter_(o));
    const long long k = drawOrder_(o);
    if (!best || k > bestKey) {
      best = &o;
      bestKey = k;
    }
  }
  // Nothing the pointer could take lies under it: the nearest such thing in reach is meant.
  if (pickFilter_ && !pickable)
    if (Collider* near = nearestInReach(input_->primaryPosition(), input_->primaryIsTouch(), pickFilter_))
      return &near->object();
  return best;
}

void InputSystem::setPickReach(float mousePixels, float fingerPixels) {
  mouseReach_ = std::max(0.0f, mousePixels);
  fingerReach_ = std::max(0.0f, fingerPixels);
}

Collider* InputSystem::pick(Vec2 screen, bool finger, const PickFilter& accept) const {
  const Camera* cam = mainCamera(*scene_);
  PhysicsWorld* world = scene_->findSystem<PhysicsWorld>();
  if (!cam || !world || !accept) return nullptr;
  Collider* best = nullptr;
  long long bestKey = 0;
  for (Collider* c : world->collidersAtPoint(cam->screenToWorld(screen))) {
    if (!accept(c->object())) continue;
    const long long k = drawOrder_(c->object());
    if (!best || k > bestKey) {
      best = c;
      bestKey = k;
    }
  }
  return best ? best : nearestInReach(screen, finger, accept);
}

Collider* InputSystem::nearestInReach(Vec2 screen, bool finger, const PickFilter& accept) const {
  const Camera* cam = mainCamera(*scene_);
  PhysicsWorld* world = scene_->findSystem<PhysicsWorld>();
  const float pixels = finger ? fingerReach_ : mouseReach_;
  if (!cam || !world || pixels <= 0 || cam->screenHeight() <= 0) return nullptr;
  const float reach = pixels * static_cast<float>(cam->screenHeight()) / kReferenceHeight * cam->worldPerPixel();
  return world->nearestSolid(cam->screenToWorld(screen), reach,
                             [&](const Collider& c) { return accept(c.object()); });
}

}  // namespace sb
