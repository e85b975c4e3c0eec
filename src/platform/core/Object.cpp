/*
 * Keeps an object's place in the tree and its effective active state in step with the scene that
 * owns it. setActive, holdActivation and setParent each change one input and then call
 * refreshActive, which works out the state and hands it to components and children. Tag and pose
 * changes are reported to the scene, and the registry entry made in the constructor lasts until
 * the destructor removes it.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace sb {

Object::Object(Scene& scene, std::string name, std::uint64_t serial, bool isTemplate)
    : scene_(&scene), serial_(serial), name_(std::move(name)), template_(isTemplate), transform_(*this) {
  handle_ = scene.registry_->add(this, HandleKind::Object);
}

Object::~Object() { scene_->registry_->remove(handle_); }

void Object::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  // indexTag takes the object off the list of the old tag and reads the new one from tag_, so tag_
  // must be set first.
  scene_->indexTag(*this, old);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::holdActivation(bool held) {
  if (held_ == held) return;
  held_ = held;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
  const bool now = !template_ && !destroyPending_ && !held_ && activeSelf_ && parentActive;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Children first on the way down: a part's collider is gone before its body is.
    if (!now)
      for (Object* ch : children_) ch->refreshActive(false);
    // A hook run by setLive may add components, so the loop goes by index and reads the size again
    // each time; iterators could be left dangling.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      c.setLive(now && c.enabled_);
    }
    if (!now) return;
  }
  for (Object* ch : children_) ch->refreshActive(activeInHierarchy_);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
  assert(parent != this);
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_) assert(p != this && "an object cannot be its own ancestor");
  assert((!parent || parent->template_ == template_) && "templates and scene objects do not mix");
  // Read before parent_ changes, because the world pose depends on the parent.
  Vec3 wp = transform_.position();
  float wr = transform_.rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    transform_.setPosition(wp);
    transform_.setRotation(wr);
  } else {
    scene_->transformChanged(*this, true);
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

Object* Object::findChild(std::string_view name) const {
  for (Object* ch : children_)
    if (ch->name_ == name) return ch;
  return nullptr;
}

Object* Object::findPath(std::string_view path) const {
  const Object* at = this;
  // For "arm/hand" the first pass finds arm and leaves "hand", the second finds hand and leaves
  // nothing. An empty path gives this object itself.
  while (at && !path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    at = at->findChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

int Object::siblingIndex() const {
  if (!parent_) return -1;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

Component& Object::add(const TypeInfo& type) {
  auto c = type.make();
  Component& ref = *c;
  attach(std::move(c), type);
  return ref;
}

void Object::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
  c->object_ = this;
  c->type_ = &type;
  c->hooks_ = type.hooks;
  c->handle_ = scene_->registry_->add(c.get(), HandleKind::Component);
  c->serial_ = scene_->nextSerial_++;
  components_.push_back(std::move(c));
  Component& ref = *components_.back();
  // Hooks may run from here, so handle, type and serial are set above; on an inactive object this
  // waits for refreshActive.
  if (activeInHierarchy_) ref.setLive(ref.enabled_);
}

}  // namespace sb
