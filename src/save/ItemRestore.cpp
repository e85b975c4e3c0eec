#include "save/ItemRestore.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/core/JsonReader.h"
#include "sandbox/Frozen.h"
#include "save/SaveFormat.h"
#include "save/TreePath.h"

namespace save {

using nlohmann::json;

// `n` counts among the components of exactly this type, so n = 1 is the second of them. A null
// `type` marks an entry that readObject() drops.
struct ParsedComponent {
  const sb::TypeInfo* type = nullptr;
  int n = 0;
  bool removed = false;
  std::optional<bool> enabled;
  // Parsed by read() and held here until spawn() assigns them to the live component.
  std::vector<std::pair<const sb::FieldInfo*, std::unique_ptr<sb::ParsedField>>> fields;
};

// An unset optional means the save wrote nothing there, and the spawned copy keeps what the
// template gave it.
struct ParsedObject {
  std::string path;
  std::optional<std::array<float, 6>> pose;  // x, y, z, rotation, scale x, scale y
  std::optional<bool> active;
  std::optional<std::array<float, 3>> velocity;  // x, y, degrees per second
  std::vector<ParsedComponent> components;
};

// `original` is not owned: the template must still exist when spawn() copies it.
struct ParsedItemData {
  const sb::Object* original = nullptr;
  std::string templateName;
  bool frozen = false;
  std::vector<ParsedObject> objects;
  std::vector<std::string> gone;
};

namespace {

// Every number inside v (at any depth) is finite and no larger than limit.
bool saneNumbers(const json& v, double limit) {
  if (v.is_number()) {
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= limit;
  }
  if (v.is_array() || v.is_object()) {
    for (const auto& e : v)
      if (!saneNumbers(e, limit)) return false;
  }
  // Strings, booleans and null hold no number and pass; whether they fit is for the field's parser
  // to say.
  return true;
}

// A fixed-length list of sane numbers.
template <std::size_t N>
bool readNumbers(const json& v, std::array<float, N>& out, std::string& error) {
  if (!v.is_array() || v.size() != N) {
    error = "expected a list of " + std::to_string(N) + " numbers, found " + sb::describeJson(v);
    return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (!v[i].is_number() || !saneNumbers(v[i], kMaxCoordinate)) {
      // Named first: GCC 12 at -O3 takes "[" put in front of a temporary string for an
      // overlapping copy (-Wrestrict).
      const std::string index = std::to_string(i);
      error = "[" + index + "] is " + sb::describeJson(v[i]) + ", not a number within +-" +
              std::to_string(static_cast<long long>(kMaxCoordinate));
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

bool readBool(const json& v, std::optional<bool>& out, std::string& error) {
  if (!v.is_boolean()) {
    error = "expected true or false, found " + sb::describeJson(v);
    return false;
  }
  out = v.get<bool>();
  return true;
}

// The same numbering captureItem() uses. k goes down only when the type matches, because && stops
// before k-- otherwise: with components A, B, A, asking for A with k = 1 gives the third.
const sb::Component* nthOfType(const sb::Object& o, const sb::TypeInfo& type, int k) {
  for (const auto& c : o.components())
    if (&c->type() == &type && k-- == 0) return c.get();
  return nullptr;
}

// Saved fields never name objects: references are rebuilt by spawning.
sb::Object* noReferences(const std::string&, std::string& error) {
  error = "a save holds no references";
  return nullptr;
}

bool readComponent(const json& v, const sb::Object& original, ParsedComponent& out, std::string& error,
                   std::string& note) {
  // The comma operator sets the message and then returns the bool after it. False with `error`
  // refuses the item; true with `note` lets it load without this part.
  if (!v.is_object()) return error = "expected an object, found " + sb::describeJson(v), false;
  const auto type = v.find("type");
  if (type == v.end() || !type->is_string()) return error = "'type' must be a component type name", false;
  const auto n = v.find("n");
  // Tested as long long before the narrowing below, so 4294967296 is refused instead of being cut
  // down to 0.
  if (n == v.end() || !n->is_number_integer() || n->get<long long>() < 0 || n->get<long long>() > 1000)
    return error = "'n' must be a small whole number", false;
  out.n = n->get<int>();
  out.type = sb::TypeRegistry::find(type->get<std::string>());
  if (!out.type) return note = "no component type '" + type->get<std::string>() + "'", true;
  const sb::Component* c = nthOfType(original, *out.type, out.n);
  // `type` stays set here, so the entry is kept without fields, and applyComponents() passes over
  // it when the copy has no such component either.
  if (!c) return note = "the template has no " + out.type->name + " #" + std::to_string(out.n), true;
  if (const auto r = v.find("removed"); r != v.end()) {
    std::optional<bool> removed;
    if (!readBool(*r, removed, error)) return error = "'removed': " + error, false;
    out.removed = *removed;
  }
  if (const auto e = v.find("enabled"); e != v.end() && !readBool(*e, out.enabled, error))
    return error = "'enabled': " + error, false;
  const auto fields = v.find("fields");
  if (fields == v.end()) return true;
  if (!fields->is_object()) return error = "'fields' must be an object", false;
  for (const auto& [name, value] : fields->items()) {
    const sb::FieldInfo* f = out.type->field(name);
    // A field the type lacks, or one that holds references, costs only itself; the component's
    // other fields still load.
    if (!f || f->ops->hasRefs()) {
      note = out.type->name + " has no field '" + name + "' a save can set";
      continue;
    }
    std::string fieldError;
    // Tested on the raw JSON at any depth, so fields made of several numbers are covered before
    // their parser sees them.
    if (!saneNumbers(value, kMaxFieldNumber))
      return error = "field '" + name + "' holds a number that is not finite or beyond +-1e9", false;
    auto parsed = f->ops->parse(value, noReferences, fieldError);
    if (!parsed) return error = "field '" + name + "': " + fieldError, false;
    out.fields.emplace_back(f, std::move(parsed));
  }
  return true;
}

bool readObject(const json& v, const sb::Object& templateRoot, ParsedObject& out, std::string& error,
                std::vector<std::string>& notes) {
  if (!v.is_object()) return error = "expected an object, found " + sb::describeJson(v), false;
  const auto path = v.find("path");
  if (path == v.end() || !path->is_string()) return error = "'path' must be a string", false;
  out.path = path->get<std::string>();
  const sb::Object* original = findByPath(templateRoot, out.path);
  if (!original) {
    notes.push_back("no object '" + out.path + "' in the template; its saved state is left out");
    return true;
  }
  if (const auto p = v.find("pose"); p != v.end()) {
    std::array<float, 6> pose{};
    // The rotation may be any finite size (an item that spun for long); it is taken in one turn.
    json bounded = *p;
    double turn = 0;
    const bool hasTurn = bounded.is_array() && bounded.size() == 6 && bounded[3].is_number() &&
                         std::isfinite(turn = bounded[3].get<double>());
    if (hasTurn) bounded[3] = 0;
    if (!readNumbers(bounded, pose, error)) return error = "'pose' " + error, false;
    if (hasTurn) pose[3] = oneTurn(turn);
    if (std::fabs(pose[4]) > kMaxScale || std::fabs(pose[5]) > kMaxScale)
      return error = "'pose' has a scale beyond +-" + std::to_string(static_cast<long long>(kMaxScale)), false;
    out.pose = pose;
  }
  if (const auto a = v.find("active"); a != v.end() && !readBool(*a, out.active, error))
    return error = "'active': " + error, false;
  if (const auto vel = v.find("velocity"); vel != v.end()) {
    std::array<float, 3> velocity{};
    if (!readNumbers(*vel, velocity, error)) return error = "'velocity' " + error, false;
    out.velocity = velocity;
  }
  const auto comps = v.find("components");
  if (comps == v.end()) return true;
  if (!comps->is_array()) return error = "'components' must be a list", false;
  for (std::size_t i = 0; i < comps->size(); ++i) {
    ParsedComponent c;
    std::string note;
    if (!readComponent((*comps)[i], *original, c, error, note))
      return error = "components[" + std::to_string(i) + "]: " + error, false;
    if (!note.empty()) notes.push_back("'" + out.path + "' components[" + std::to_string(i) + "]: " + note);
    if (c.type) out.components.push_back(std::move(c));
  }
  return true;
}

void applyComponents(sb::Scene& scene, sb::Object& o, const ParsedObject& p) {
  for (const ParsedComponent& pc : p.components) {
    // nthOfType() takes a const object because it also serves the template; `o` is not const, so
    // casting the result back is valid.
    sb::Component* c = const_cast<sb::Component*>(nthOfType(o, *pc.type, pc.n));
    if (!c) continue;
    if (pc.removed) {
      c->setEnabled(false);
      scene.destroy(c);
      continue;
    }
    // Fields go in before the enabled flag, so a component switched on here already has its saved
    // values.
    for (const auto& [field, value] : pc.fields) value->assignTo(*c);
    if (pc.enabled) c->setEnabled(*pc.enabled);
  }
}

void applyPose(sb::Object& o, const std::array<float, 6>& pose) {
  o.transform().setLocalScale({pose[4], pose[5]});
  o.transform().setLocalRotation(pose[3]);
  o.transform().setLocalPosition(sb::Vec3{pose[0], pose[1], pose[2]});
}

// Each part is saved in one turn on its own, so two parts of a tumbling ragdoll can come back a
// whole turn apart from how they were bent, and a limited hinge would wrench them back through
// that turn. A limited hinge bends less than a turn, so its angle was within half a turn of the
// middle of its limits: its own part is turned by whole turns until it is there again.
void unwindLimitedHinges(sb::Object& root) {
  const std::vector<sb::HingeJoint*> hinges = root.getInChildren<sb::HingeJoint>();
  // Along a chain (upper arm, lower arm) one pass may undo the last; a few settle any item.
  for (int pass = 0; pass < 8; ++pass) {
    bool turned = false;
    for (sb::HingeJoint* h : hinges) {
      if (!h->useLimits() || !h->isConnected() || h->destroyPending()) continue;
      const float middle = (h->lowerAngle() + h->upperAngle()) / 2;
      const float turns = std::round((h->jointAngle() - middle) / 360);
      if (turns == 0) continue;
      sb::Transform& t = h->object().transform();
      t.setLocalRotation(t.localRotation() - turns * 360);
      turned = true;
    }
    if (!turned) return;
  }
}

}  // namespace

ParsedItem::ParsedItem() : d_(std::make_unique<ParsedItemData>()) {}
// Defined here, where ParsedItemData is complete, because unique_ptr has to be able to delete it.
ParsedItem::~ParsedItem() = default;
// A moved-from item is left with a null d_: it may be destroyed or assigned to, but not read or
// spawned.
ParsedItem::ParsedItem(ParsedItem&&) noexcept = default;
ParsedItem& ParsedItem::operator=(ParsedItem&&) noexcept = default;

const std::string& ParsedItem::templateName() const { return d_->templateName; }

bool ParsedItem::templateMissing() const { return !d_->templateName.empty() && !d_->original; }

std::size_t ParsedItem::bodies() const {
  return d_->original ? d_->original->getInChildren<sb::RigidBody>().size() : 0;
}

// Adds to d_ without clearing it first, so each ParsedItem is for one item and one call.
bool ParsedItem::read(const json& item, const std::vector<sb::Object*>& templates, std::string& error,
                      std::vector<std::string>& notes) {
  if (!item.is_object()) return error = "expected an object, found " + sb::describeJson(item), false;
  const auto name = item.find("template");
  if (name == item.end() || !name->is_string()) return error = "'template' must be a template name", false;
  d_->templateName = name->get<std::string>();
  // There is no break, so when two templates share the name the last one in the list is used.
  for (const sb::Object* t : templates)
    if (t->name() == d_->templateName) d_->original = t;
  if (!d_->original) return error = "no template '" + d_->templateName + "' exists any more", false;
  if (const auto f = item.find("frozen"); f != item.end()) {
    std::optional<bool> frozen;
    if (!readBool(*f, frozen, error)) return error = "'frozen': " + error, false;
    d_->frozen = *frozen;
  }
  if (const auto g = item.find("gone"); g != item.end()) {
    if (!g->is_array()) return error = "'gone' must be a list of paths", false;
    for (const auto& p : *g) {
      // An empty path is refused because it names the root, which cannot be missing from its own
      // item.
      if (!p.is_string() || p.get<std::string>().empty()) return error = "'gone' must be a list of paths", false;
      d_->gone.push_back(p.get<std::string>());
    }
  }
  const auto objects = item.find("objects");
  if (objects == item.end() || !objects->is_array()) return error = "'objects' must be a list", false;
  for (std::size_t i = 0; i < objects->size(); ++i) {
    ParsedObject o;
    std::vector<std::string> objectNotes;
    if (!readObject((*objects)[i], *d_->original, o, error, objectNotes))
      return error = "objects[" + std::to_string(i) + "]: " + error, false;
    for (auto& n : objectNotes) notes.push_back("objects[" + std::to_string(i) + "]: " + n);
    if (findByPath(*d_->original, o.path)) d_->objects.push_back(std::move(o));
  }
  // The root's pose is where the item stands in the scene, so captureItem() writes it even when it
  // equals the template's.
  const bool rootPosed = !d_->objects.empty() && d_->objects.front().path.empty() && d_->objects.front().pose;
  if (!rootPosed) return error = "objects[0] must be the root (path \"\") with its pose", false;
  return true;
}

sb::Object* ParsedItem::spawn(sb::Scene& scene) const {
  // Held, so every saved field is in place before any component wakes.
  sb::Object* root = scene.spawn(d_->original, sb::Scene::Activation::Held);
  if (!root) return nullptr;

  for (const std::string& path : d_->gone)
    if (sb::Object* o = findByPath(*root, path); o && o != root) {
      o->setActive(false);
      scene.destroy(o);
    }
  bool rootActive = true;
  for (const ParsedObject& p : d_->objects) {
    sb::Object* o = findByPath(*root, p.path);
    if (!o || o->destroyPending()) continue;
    applyComponents(scene, *o, p);
    if (o == root) {
      applyPose(*o, *p.pose);
      if (p.active) rootActive = *p.active;
    } else if (p.active) {
      o->setActive(*p.active);
    }
  }
  // Awake in the template's own layout, with the joints made there: a hinge takes its
  // reference angle from the poses it is made in, so it must not be made in the saved ones.
  scene.release(*root, rootActive);
  if (auto* physics = scene.findSystem<sb::PhysicsWorld>()) physics->makePendingJoints();
  for (const ParsedObject& p : d_->objects) {
    sb::Object* o = findByPath(*root, p.path);
    if (!o || o == root || o->destroyPending()) continue;
    if (p.pose) applyPose(*o, *p.pose);
  }
  unwindLimitedHinges(*root);
  for (const ParsedObject& p : d_->objects) {
    if (!p.velocity) continue;
    sb::Object* o = findByPath(*root, p.path);
    auto* body = o ? o->get<sb::RigidBody>() : nullptr;
    if (!body) continue;
    body->setVelocity({(*p.velocity)[0], (*p.velocity)[1]});
    body->setAngularVelocity((*p.velocity)[2]);
  }
  if (d_->frozen && !sandbox::isFrozen(*root)) sandbox::toggleFreeze(*root);
  return root;
}

}  // namespace save
