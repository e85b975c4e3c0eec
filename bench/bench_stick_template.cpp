// "Stick" ragdolls as the game makes them (content templates loaded and spawned, with the
// ragdoll controller, the press handlers and the health bars running in whole frames) against
// the same bodies and joints built straight on Box2D from the loaded template. Prints ms per
// step and game/raw, for ragdolls standing on the ground and for a pile falling on itself.
//   bench_engine --stick-template [N ...] [--steps S]   (default: N = 100 300, S = 500)
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/setup/SceneSetup.h"
#include "sandbox/display.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kGroundWidth = 400;

enum class Layout { Standing, Pile };

// Standing: one row, far enough apart that they never touch. Pile: columns of ten, each
// figure dropped 2.2 above the one below, so they land on each other.
sb::Vec2 figurePosition(Layout layout, int i) {
  if (layout == Layout::Standing) return {static_cast<float>(i) * 0.8f - 150.0f, 1.0f};
  return {static_cast<float>(i / 10) * 1.5f - 150.0f, 1.0f + static_cast<float>(i % 10) * 2.2f};
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Loaded {
  sb::Scene scene{"SampleScene"};
  sb::ContentCatalog catalog;
  sb::ContentLoader loader{scene};
  sb::Object* stick = nullptr;

  Loaded() {
    catalog.open(STICKBOX_CONTENT_DIR);
    loader.checkAssets(&catalog.assets());
    for (const std::string& file : catalog.templateFiles())
      if (file.find("/templates/ragdoll/") != std::string::npos) loader.addTemplateFile(file);
    loader.finish();
    stick = loader.findTemplate("Stick");
  }
};


struct Result {
  double msPerStep = 0;
  int awake = 0;
};

// ---- through the game -----------------------------------------------------------------------

Result runGame(Layout layout, int figures, int steps) {
  Loaded content;
  sb::Scene& scene = content.scene;
  scene.time().setFixedDeltaTime(kDt);
  // The game's own systems: the ragdolls' pressable parts read input every frame.
  sb::addSceneSystems(scene);
  auto& world = scene.system<sb::PhysicsWorld>();
  sb::Object& cam = scene.createObject("Main Camera");
  cam.transform().setPosition(sb::Vec3{0, 5, -10});
  cam.add<sb::Camera>();
  display& d = cam.add<display>();
  d.krvObject = content.loader.findTemplate("blood");
  sb::Object& ground = scene.createObject("ground");
  ground.transform().setPosition(sb::Vec2{0, -0.5f});
  ground.add<sb::Collider>().setBox({kGroundWidth, 1});
  for (int i = 0; i < figures; ++i) scene.spawn(content.stick, figurePosition(layout, i), 0);
  scene.frame(kDt);  // starts and joints come in the first frame; not timed, as the raw set-up is not
  const std::uint64_t before = scene.time().frameCount();
  const auto t = Clock::now();
  for (int s = 0; s < steps; ++s) scene.frame(kDt);
  Result r;
  r.msPerStep = msSince(t) / static_cast<double>(scene.time().frameCount() - before);
  (void)world;
  for (sb::Object* root : scene.roots())
    for (sb::RigidBody* rb : root->getInChildren<sb::RigidBody>()) r.awake += rb->isAwake() ? 1 : 0;
  return r;
}

// ---- straight on Box2D ----------------------------------------------------------------------

// One part of the template as Box2D needs it.
struct RawPart {
  sb::Vec2 at;  // relative to the root
  bool circle = false;
  sb::Vec2 size;
  float radius = 0, friction = 0, mass = 1, angularDamping = 0, linearDamping = 0;
  bool frozen = false;
  int parent = -1;  // index of the connected part
  sb::Vec2 anchor;  // on this part, local
  bool motor = false, limits = false;
  float motorSpeed = 0, maxTorque = 0, lower = 0, upper = 0;
};

std::vector<RawPart> readTemplate(const sb::Object& root) {
  std::vector<RawPart> parts;
  std::vector<const sb::Object*> objects;
  for (int i = 0; i < root.childCount(); ++i)
    if (root.child(i)->get<sb::RigidBody>()) objects.push_back(root.child(i));
  for (const sb::Object* o : objects) {
    RawPart p;
    p.at = o->transform().localPosition().xy();
    const auto* c = o->get<sb::Collider>();
    const auto* rb = o->get<sb::RigidBody>();
    p.circle = c->shape() == sb::Collider::Shape::Circle;
    p.size = c->size();
    p.radius = c->radius();
    p.friction = c->friction();
    p.mass = rb->mass();
    p.angularDamping = rb->angularDrag();
    p.linearDamping = rb->drag();
    p.frozen = rb->freezeRotation();
    if (const auto* h = o->get<sb::HingeJoint>()) {
      const sb::RigidBody* other = h->connectedBody();
      for (std::size_t k = 0; k < objects.size(); ++k)
        if (other && &other->object() == objects[k]) p.parent = static_cast<int>(k);
      p.anchor = h->anchor();
      p.motor = h->useMotor();
      p.motorSpeed = h->motorSpeed();
      p.maxTorque = h->maxMotorTorque();
      p.limits = h->useLimits();
      p.lower = std::min(h->lowerAngle(), h->upperAngle());
      p.upper = std::max(h->lowerAngle(), h->upperAngle());
    }
    parts.push_back(p);
  }
  return parts;
}

// The engine's stated-mass rule: the shape places the centre and spreads the inertia.
void setMass(b2Body* body, float mass) {
  b2MassData unit;
  body->GetFixtureList()->GetShape()->ComputeMass(&unit, 1.0f);
  b2MassData md;
  md.mass = mass;
  md.center = unit.center;
  const float aroundCenter = unit.I - unit.mass * b2Dot(md.center, md.center);
  md.I = aroundCenter * (mass / unit.mass) + mass * b2Dot(md.center, md.center);
  body->SetMassData(&md);
}

void setBox(b2PolygonShape& shape, float hx, float hy) {
  const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  shape.Set(corners, 4);
}

Result runRaw(Layout layout, const std::vector<RawPart>& parts, int figures, int steps) {
  b2World world(b2Vec2(0, -9.81f));
  {
    b2BodyDef bd;
    bd.position.Set(0, -0.5f);
    b2Body* g = world.CreateBody(&bd);
    b2PolygonShape box;
    setBox(box, kGroundWidth / 2, 0.5f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.4f;
    g->CreateFixture(&fd);
  }
  std::vector<b2Body*> bodies(parts.size());
  std::vector<b2Body*> all;
  for (int i = 0; i < figures; ++i) {
    const sb::Vec2 origin = figurePosition(layout, i);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const RawPart& p = parts[k];
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(origin.x + p.at.x, origin.y + p.at.y);
      bd.angularDamping = p.angularDamping;
      bd.linearDamping = p.linearDamping;
      bd.fixedRotation = p.frozen;
      bodies[k] = world.CreateBody(&bd);
      b2CircleShape circle;
      b2PolygonShape box;
      b2FixtureDef fd;
      if (p.circle) {
        circle.m_radius = p.radius;
        fd.shape = &circle;
      } else {
        setBox(box, p.size.x * 0.5f, p.size.y * 0.5f);
        fd.shape = &box;
      }
      fd.friction = p.friction;
      fd.filter.groupIndex = static_cast<int16>(-(i % 32000 + 1));  // a figure's parts never collide
      bodies[k]->CreateFixture(&fd);
      setMass(bodies[k], p.mass);
      all.push_back(bodies[k]);
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const RawPart& p = parts[k];
      if (p.parent < 0) continue;
      b2RevoluteJointDef jd;
      b2Body* own = bodies[k];
      b2Body* other = bodies[static_cast<std::size_t>(p.parent)];
      const b2Vec2 pivot = own->GetWorldPoint(b2Vec2(p.anchor.x, p.anchor.y));
      jd.bodyA = other;
      jd.bodyB = own;
      jd.localAnchorA = other->GetLocalPoint(pivot);
      jd.localAnchorB = own->GetLocalPoint(pivot);
      jd.referenceAngle = 0;
      jd.enableMotor = p.motor;
      jd.motorSpeed = p.motorSpeed * sb::kDegToRad;
      jd.maxMotorTorque = p.maxTorque;
      jd.enableLimit = p.limits;
      jd.lowerAngle = p.lower * sb::kDegToRad;
      jd.upperAngle = p.upper * sb::kDegToRad;
      world.CreateJoint(&jd);
    }
  }
  world.Step(kDt, 8, 3);
  const auto t = Clock::now();
  for (int s = 0; s < steps; ++s) world.Step(kDt, 8, 3);
  Result r;
  r.msPerStep = msSince(t) / steps;
  for (b2Body* b : all) r.awake += b->IsAwake() ? 1 : 0;
  return r;
}

}  // namespace

/// The "--stick-template" mode of bench_engine: game-made "Stick" ragdolls against raw Box2D.
int benchStickTemplate(int argc, char** argv) {
  std::vector<int> counts;
  int steps = 500;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc) steps = std::atoi(argv[++i]);
    else counts.push_back(std::atoi(a.c_str()));
  }
  if (counts.empty()) counts = {100, 300};
  if (steps <= 0) steps = 500;
  app::registerAllComponents();
  std::vector<RawPart> parts;
  {
    Loaded content;
    if (!content.stick || !content.loader.errors().empty()) {
      std::fprintf(stderr, "bench: the \"Stick\" template did not load from %s\n", STICKBOX_CONTENT_DIR);
      return 1;
    }
    parts = readTemplate(*content.stick);
  }
  std::printf("\"Stick\" ragdolls: %zu bodies each; %d steps of %.3f s (game: one frame per step)\n", parts.size(), steps,
              kDt);
  std::printf("%9s %8s %13s %13s %8s %14s\n", "layout", "figures", "game ms/step", "raw ms/step", "ratio",
              "awake game/raw");
  for (Layout layout : {Layout::Standing, Layout::Pile}) {
    for (int n : counts) {
      if (n <= 0) continue;
      // Best of two alternating runs each, so a stray hiccup does not decide the ratio.
      Result g1 = runGame(layout, n, steps), r1 = runRaw(layout, parts, n, steps);
      Result g2 = runGame(layout, n, steps), r2 = runRaw(layout, parts, n, steps);
      const double game = std::min(g1.msPerStep, g2.msPerStep), raw = std::min(r1.msPerStep, r2.msPerStep);
      std::printf("%9s %8d %13.3f %13.3f %8.2f %7d/%d\n", layout == Layout::Standing ? "standing" : "pile", n, game,
                  raw, game / raw, g2.awake, r2.awake);
      std::fflush(stdout);
    }
  }
  return 0;
}
