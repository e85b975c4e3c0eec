#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/EventLog.h"
#include "platform/core/FieldIO.h"
#include "platform/core/Log.h"
#include "platform/core/Sequence.h"

namespace sb {

Scene::Scene(std::string name)
    : ownRegistry_(std::make_unique<Registry>()), registry_(ownRegistry_.get()), name_(std::move(name)) {}

// The registry is borrowed and must outlive the scene, since every object's destructor removes its
// handle from it.
Scene::Scene(std::string name, Registry& registry) : registry_(&registry), name_(std::move(name)) {}

std::size_t Scene::newSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

void Scene::insertSystem(std::unique_ptr<SceneSystem> system, int place) {
  // The walks below go by index; a system joining mid-frame would be skipped or run twice.
  assert(!inFrame_ && "systems are added in the scene's set-up, not during a frame");
  auto at = std::find_if(systems_.begin(), systems_.end(), [place](const PlacedSystem& p) { return p.place >= place; });
  assert((at == systems_.end() || at->place != place) && "two systems cannot share a place in the frame");
  systems_.insert(at, PlacedSystem{place, std::move(system)});
}

std::vector<const SceneSystem*> Scene::systems() const {
  std::vector<const SceneSystem*> out;
  for (const PlacedSystem& p : systems_) out.push_back(p.system.get());
  return out;
}

Scene::~Scene() {
  // Tear down without running game hooks: the scene is going, not its objects one by one.
  // Components go before the systems so that a body can still tell the physics world.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    Object& o = **it;
    for (auto c = o.components_.rbegin(); c != o.components_.rend(); ++c) (*c)->destroyed_ = true;
  }
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->objectDestroyed(**it);
    (*it)->components_.clear();
  }
  objects_.clear();
  systemBySlot_.clear();
  systems_.clear();
}

Object& Scene::makeObject(std::string name, Object* parent, bool isTemplate) {
  auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name), nextSerial_++, isTemplate));
  Object& o = *owned;
  objects_.push_back(std::move(owned));
  if (parent) {
    assert(parent->template_ == isTemplate);
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  if (!isTemplate) indexTag(o, "");
  o.refreshActive(parent ? parent->activeInHierarchy_ : true);
  return o;
}

Object& Scene::createObject(std::string name, Object* parent) {
  return makeObject(std::move(name), parent, parent && parent->template_);
}

Object& Scene::createTemplate(std::string name) { return makeObject(std::move(name), nullptr, true); }

void Scene::indexTag(Object& o, const std::string& oldTag) {
  if (o.template_) return;
  if (!oldTag.empty()) {
    auto it = tagIndex_.find(oldTag);
    if (it != tagIndex_.end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), &o), v.end());
    }
  }
  // Appending makes the order of a tag's list the order of tagging, so an old object that is
  // retagged comes after newer ones, also for findFirstWithTag.
  if (!o.tag_.empty()) tagIndex_[o.tag_].push_back(&o);
}

std::vector<Object*> Scene::findWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return out;
  for (Object* o : it->second)
    if (o->activeInHierarchy_) out.push_back(o);
  return out;
}

Object* Scene::findFirstWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->activeInHierarchy_) return o;
  return nullptr;
}

Object* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::roots() const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (!o->parent_ && !o->template_) out.push_back(o.get());
  return out;
}

std::vector<Object*> Scene::templates() const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (!o->parent_ && o->template_) out.push_back(o.get());
  return out;
}

// ---- spawning -------------------------------------------------------------------------------

namespace {

using Pairs = std::vector<std::pair<const Object*, Object*>>;

// Copies one object and then its children, noting each original with its copy. Parents come before
// their children in pairs and the root is first; spawn relies on both. Components are left to
// spawn.
void copyTree(Scene& scene, const Object& from, Object* parent, Pairs& pairs) {
  const bool isRoot = pairs.empty();
  Object& to = scene.createObject(isRoot ? from.name() + "(Clone)" : from.name(), parent);
  pairs.emplace_back(&from, &to);
  // Held inactive while it is built, so nothing wakes before every reference is in place.
  to.setActive(false);
  to.setTag(from.tag());
  to.setLayer(from.layer());
  to.transform().setLocalPosition(from.transform().localPosition());
  to.transform().setLocalRotation(from.transform().localRotation());
  to.transform().setLocalScale(from.transform().localScale());
  for (int i = 0; i < from.childCount(); ++i) copyTree(scene, *from.child(i), &to, pairs);
}

}  // namespace

Object* Scene::spawn(const Object* original, Activation activation) {
  if (!original) return nullptr;
  return spawn(original, original->transform().position().xy(), original->transform().rotation(), activation);
}

Object* Scene::spawn(const Object* original, Vec2 position, float rotation, Activation activation) {
  if (!original || original->destroyPending_) return nullptr;
  if (makingDepth_ >= kMaxSpawnDepth) {
    logContentError("'" + original->name() + "' is asked for " + std::to_string(kMaxSpawnDepth) +
                    " copies deep inside one another: templates that spawn each other as they wake "
                    "form a cycle; this copy is not made");
    return nullptr;
  }
  struct Depth {
    int& d;
    explicit Depth(int& depth) : d(depth) { ++d; }
    ~Depth() { --d; }
  } depth(makingDepth_);
  Pairs pairs;
  copyTree(*this, *original, nullptr, pairs);
  std::unordered_map<const Object*, Object*> map(pairs.begin(), pairs.end());
  auto remap = [&map](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  };
  // Every component exists before any field is copied, so references between components of
  // the tree find their counterparts.
  for (auto& [from, to] : pairs)
    for (const auto& c : from->components_) to->add(c->type()).enabled_ = c->enabled_;
  for (auto& [from, to] : pairs)
    for (std::size_t i = 0; i < from->components_.size(); ++i)
      reflect::copyFields(*to->components_[i], *from->components_[i], remap);
  Object* root = pairs.front().second;
  root->spawnedFrom_ = const_cast<Object*>(original);
  root->transform().setPosition(Vec3{position, original->transform().position().z});
  root->transform().setRotation(rotation);
  // Restore the original's active flags, children first so the root's switch wakes the tree
  // in order, parents before children.
  for (auto it = pairs.rbegin(); it != pairs.rend() - 1; ++it) it->second->setActive(it->first->activeSelf_);
  if (activation == Activation::Held) {
    held_.push_back({Ref<Object>(root), original->name(), position});
    return root;
  }
  root->setActive(original->activeSelf_);
  emitSpawned(*root, original->name(), position);
  return root;
}

void Scene::release(Object& heldCopy, bool active) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldCopy& h) { return h.copy.get() == &heldCopy; });
  assert(it != held_.end() && "release() is for a copy spawned held, once");
  if (it == held_.end()) return;
  const HeldCopy h = std::move(*it);
  held_.erase(it);
  heldCopy.setActive(active);
  emitSpawned(heldCopy, h.templateName, h.point);
}

bool Scene::isHeld(const Object& copy) const {
  return std::any_of(held_.begin(), held_.end(), [&](const HeldCopy& h) { return h.copy.get() == &copy; });
}

void Scene::emitSpawned(const Object& copy, const std::string& templateName, Vec2 point) const {
  emitEvent("spawn", [&](EventFields& f) { f.add("name", copy.name()).add("template", templateName).add("point", point); });
}

// ---- components -----------------------------------------------------------------------------

void Scene::componentBecameLive(Component& c) {
  // Starting happens once per component, and queuedStart_ stops one that is switched off and on
  // again before runStarts from being listed twice.
  if (c.started_ || c.queuedStart_) return;
  c.queuedStart_ = true;
  pendingStart_.push_back(&c);
}

void Scene::transformChanged(Object& o, bool scaleChanged) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->transformChanged(o, scaleChanged);
}

// ---- destruction ----------------------------------------------------------------------------

void Scene::destroy(Object* object, float delay) {
  if (!object || object->destroyPending_) return;
  // A held copy its caller gives up on is never let go: it goes without having woken.
  std::erase_if(held_, [&](const HeldCopy& h) { return h.copy.get() == object; });
  if (delay > 0) {
    delayed_.push_back({object->ref(), delay});
    return;
  }
  destroyQueue_.push_back(object->ref());
}

void Scene::destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyPending_ = true;
  componentDestroyQueue_.push_back(component);
  lonelyDestroyed_.push_back(component->object().ref());
}

// Delays run in scaled game time, and a request made earlier in this frame already loses this
// frame's share: a delay of 0.5 with frames of 0.25 ends on the next frame. Since frame() calls
// this before runDestroyQueue, an expired object goes in the same frame.
void Scene::runDelayedDestroys() {
  const double dt = time_.deltaTime_;
  for (std::size_t i = 0; i < delayed_.size();) {
    Delayed& d = delayed_[i];
    d.remaining -= dt;
    if (!d.object) {
      delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (d.remaining <= 1e-6) {
      destroyQueue_.push_back(d.object);
      delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

namespace {
// Lists a parent before its children; runDestroyQueue walks the result backwards to free children
// first.
void collectSubtree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (int i = 0; i < o.childCount(); ++i) collectSubtree(*o.child(i), out);
}
}  // namespace

// Works in two stages. First the hooks run and everything doomed is marked, with no memory freed,
// so pointers in the work lists still hold. Then the lists are cleaned, and components and objects
// are released.
void Scene::runDestroyQueue() {
  std::vector<Object*> doomed;
  // onDestroy may ask for more destruction; keep draining until nothing new comes.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved out before the loop, so requests made by onDestroy land in an empty queue
    // and are handled in a later round.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : components) {
      if (c->destroyed_) continue;
      c->setLive(false);
      if (c->awoken_) c->onDestroy();
      c->destroyed_ = true;
      listsDirty_ = true;
    }
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const Ref<Object>& r : queue) {
      Object* root = r.get();
      // Also covers a child whose parent was queued before it: the parent's pass has already
      // marked the child.
      if (!root || root->destroyPending_) continue;
      if (!root->parent_ && !root->template_)
        emitEvent("destroy", [&](EventFields& f) {
          f.add("name", root->name()).add("point", root->transform().position().xy());
        });
      std::vector<Object*> tree;
      collectSubtree(*root, tree);
      // Switch the whole tree off first (onDisable), then tell each component it is going.
      root->destroyPending_ = true;
      root->refreshActive(false);
      for (Object* o : tree) {
        o->destroyPending_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
          Component& c = *o->components_[i];
          if (c.destroyed_) continue;
          if (c.awoken_) c.onDestroy();
          c.destroyed_ = true;
        }
      }
      doomed.insert(doomed.end(), tree.begin(), tree.end());
      listsDirty_ = true;
    }
  }
  if (!listsDirty_) return;
  // Must come before any component is freed, since the lists hold raw pointers and the test reads
  // destroyed_ through them.
  compactLists();
  // Lone components leave their objects now.
  for (const Ref<Object>& r : lonelyDestroyed_) {
    Object* o = r.get();
    if (!o || o->destroyPending_) continue;
    auto& cs = o->components_;
    for (auto it = cs.begin(); it != cs.end();) {
      if ((*it)->destroyed_) it = cs.erase(it);
      else ++it;
    }
  }
  lonelyDestroyed_.clear();
  // Children before parents, so a collider lets go of its body before the body goes.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) freeObject(**it);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<Object>& o) { return o->destroyPending_; }),
                 objects_.end());
}

void Scene::freeObject(Object& o) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->objectDestroyed(o);
  // A parent that is going too keeps its list, which dies with it; unlinking matters where the
  // parent stays.
  if (o.parent_ && !o.parent_->destroyPending_) {
    auto& sib = o.parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), &o));
  }
  if (!o.template_) {
    auto it = tagIndex_.find(o.tag_);
    if (it != tagIndex_.end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), &o), v.end());
    }
  }
  // Components go last-added first: a joint before the body it hangs on.
  while (!o.components_.empty()) o.components_.pop_back();
}

void Scene::compactLists() {
  auto gone = [](Component* c) { return c->destroyed_; };
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), gone), updaters_.end());
  fixedUpdaters_.erase(std::remove_if(fixedUpdaters_.begin(), fixedUpdaters_.end(), gone), fixedUpdaters_.end());
  sequenced_.erase(std::remove_if(sequenced_.begin(), sequenced_.end(), gone), sequenced_.end());
  listsDirty_ = false;
}

// ---- the frame ------------------------------------------------------------------------------

void Scene::runStarts() {
  // Only what was live when the frame began starts now; anything made during start waits a frame.
  std::vector<Component*> due;
  due.swap(pendingStart_);
  bool late = false;
  for (Component* c : due) {
    c->queuedStart_ = false;
    if (c->destroyed_ || !c->live_) continue;  // queued again once it is switched on
    // Set before start() runs, so a component that is switched off and on during start() is not
    // queued again.
    c->started_ = true;
    auto join = [&late, c](std::vector<Component*>& list) {
      // With serials 4 and 9 in the list, a component with serial 6 sets late and the lists are
      // sorted below; joining in order costs no sort.
      if (!list.empty() && list.back()->serial_ > c->serial_) late = true;
      list.push_back(c);
    };
    if (c->hooks_ & kHookUpdate) join(updaters_);
    if (c->hooks_ & kHookFixedUpdate) join(fixedUpdaters_);
    if (c->hooks_ & kHookStart) c->start();
  }
  // Updates run in creation order, also for a component that was switched on late.
  if (late) {
    auto bySerial = [](Component* a, Component* b) { return a->serial_ < b->serial_; };
    std::sort(updaters_.begin(), updaters_.end(), bySerial);
    std::sort(fixedUpdaters_.begin(), fixedUpdaters_.end(), bySerial);
  }
}

void Scene::runFixedSteps(bool singleStep) {
  time_.stepsLastFrame_ = 0;
  // A single step leaves the paused accumulator as it was, so resuming goes on where it stopped.
  if (singleStep) {
    runOneFixedStep();
    return;
  }
  time_.fixedAccumulator_ += time_.deltaTime_;
  // With a step of 0.02 and 0.05 gathered, two steps run and about 0.01 stays for the next frame.
  // The 1e-7 lets a step run when rounding leaves the sum a hair short.
  while (time_.fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime()) {
    // A limit of 0 or less means no limit. At the limit whole steps are dropped and the fraction
    // kept: 0.07 behind at a step of 0.02 leaves about 0.01.
    if (time_.maxStepsPerFrame_ > 0 && time_.stepsLastFrame_ >= time_.maxStepsPerFrame_) {
      // Behind by more than the frame may catch up: that time is let go.
      time_.fixedAccumulator_ = std::fmod(time_.fixedAccumulator_, static_cast<double>(time_.fixedDeltaTime()));
      break;
    }
    time_.fixedAccumulator_ -= runOneFixedStep();
  }
}

float Scene::runOneFixedStep() {
  ++time_.stepsLastFrame_;
  const float dt = time_.fixedDeltaTime();
  time_.inFixedStep_ = true;
  const std::size_t n = fixedUpdaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c->live_ && !c->destroyed_) c->fixedUpdate();
  }
  // Work waiting for the main thread (the last frame's painting) runs while a system that can
  // steps on a worker; game code runs only before and after, on this thread, as without.
  bool beside = false;
  for (const PlacedSystem& s : systems_) beside = beside || s.system->hasBesideWork();
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    SceneSystem& sys = *systems_[i].system;
    if (beside && sys.beginStep(*this, dt)) {
      for (const PlacedSystem& s : systems_) s.system->besideStep(*this);
      sys.finishStep(*this);
      beside = false;
    } else {
      sys.physicsStep(*this, dt);
    }
  }
  time_.inFixedStep_ = false;
  return dt;
}

void Scene::runUpdates() {
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->live_ && !c->destroyed_) c->update();
  }
}

void Scene::runSequences() {
  const double dt = time_.deltaTime_;
  // The count is taken up front, so a component that joins during a tick waits for the next frame.
  const std::size_t n = sequenced_.size();
  bool emptied = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = sequenced_[i];
    if (c->destroyed_) continue;
    for (Sequence& s : c->sequences_) s.tick(dt, time_.frameCount_);
    c->sequences_.remove_if([](const Sequence& s) { return s.done() || s.cancelled(); });
    if (c->sequences_.empty()) {
      // Clearing the flag marks the component for the sweep after the loop; erasing here would
      // shift the entries still to be visited.
      c->inSequencedList_ = false;
      emptied = true;
    }
  }
  if (emptied)
    sequenced_.erase(std::remove_if(sequenced_.begin(), sequenced_.end(),
                                    [](Component* c) { return !c->inSequencedList_; }),
                     sequenced_.end());
}

void Scene::frame(float realSeconds) {
  const float real = std::clamp(realSeconds, 0.0f, Time::kMaxFrameTime);
  time_.unscaledDeltaTime_ = real;
  const bool singleStep = time_.paused_ && time_.stepRequested_;
  time_.stepRequested_ = false;
  time_.deltaTime_ = singleStep ? time_.fixedDeltaTime() : real * time_.effectiveScale();
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;

  // A copy held past its caller would never wake: that caller forgot to let it go (or to
  // destroy it). One gone in the meantime is no one's concern.
  std::erase_if(held_, [](const HeldCopy& h) { return !h.copy; });
  assert(held_.empty() && "a copy spawned held is let go (Scene::release) before the next frame");

  inFrame_ = true;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->beginFrame(*this);
  runStarts();
  runFixedSteps(singleStep);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->afterFixedSteps(*this);
  runUpdates();
  runSequences();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->draw(*this);
  runDelayedDestroys();
  runDestroyQueue();
  inFrame_ = false;
}

}  // namespace sb
