// Ragdoll piles through the engine (Scene + PhysicsWorld, whole frames) against the same
// bodies built straight on Box2D, in one process. Prints ms per step and engine/raw.
//   bench_engine [N ...] [--steps S] [--only engine|raw] [--listen]
//   (default: N = 100 300 1000, S = 500)
// --only runs one side alone, for profiling it. --listen gives every engine part a component
// that hears each contact's stays, as a pile of the game's ragdolls has: the cost of the
// watched touches (the raw side has no listener).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "StockBox2D.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kFriction = 0.4f;
constexpr float kAngularDamping = 0.05f;
constexpr float kMotorTorque = 40.0f;

// One stick figure: 11 parts, 10 hinges, positions relative to the figure's feet.
struct Part {
  const char* name;
  bool circle;
  sb::Vec2 size;  // box size, or (radius, -) for the head
  sb::Vec2 at;
  float mass;
  int parent;       // part the hinge connects to, -1 for none
  sb::Vec2 pivot;   // hinge point, figure space
  float lower, upper;
};
const Part kParts[] = {
    {"pelvis", false, {0.30f, 0.30f}, {0, 0.85f}, 2, -1, {}, 0, 0},
    {"chest", false, {0.30f, 0.50f}, {0, 1.25f}, 3, 0, {0, 1.0f}, -30, 30},
    {"head", true, {0.15f, 0}, {0, 1.65f}, 1, 1, {0, 1.5f}, -40, 40},
    {"upperArmL", false, {0.10f, 0.35f}, {-0.20f, 1.30f}, 0.5f, 1, {-0.20f, 1.45f}, -120, 120},
    {"lowerArmL", false, {0.10f, 0.35f}, {-0.20f, 0.95f}, 0.4f, 3, {-0.20f, 1.12f}, -120, 0},
    {"upperArmR", false, {0.10f, 0.35f}, {0.20f, 1.30f}, 0.5f, 1, {0.20f, 1.45f}, -120, 120},
    {"lowerArmR", false, {0.10f, 0.35f}, {0.20f, 0.95f}, 0.4f, 5, {0.20f, 1.12f}, 0, 120},
    {"thighL", false, {0.12f, 0.40f}, {-0.08f, 0.50f}, 1.2f, 0, {-0.08f, 0.70f}, -60, 60},
    {"shinL", false, {0.10f, 0.40f}, {-0.08f, 0.10f}, 0.8f, 7, {-0.08f, 0.30f}, -90, 0},
    {"thighR", false, {0.12f, 0.40f}, {0.08f, 0.50f}, 1.2f, 0, {0.08f, 0.70f}, -60, 60},
    {"shinR", false, {0.10f, 0.40f}, {0.08f, 0.10f}, 0.8f, 9, {0.08f, 0.30f}, 0, 90},
};
constexpr int kPartCount = sizeof(kParts) / sizeof(kParts[0]);

// Figures side by side on a long floor, close enough that falling ones topple onto their
// neighbours. (Tall stacks would measure Box2D's continuous collision, which walks every
// contact once per time-of-impact event and grows with the square of the pile.)
constexpr float kSpacing = 0.9f;
constexpr float kFloorHalfWidth = 1000.0f;
sb::Vec2 figurePosition(int i) { return {i * kSpacing - kFloorHalfWidth + 5, 0.3f}; }

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// ---- through the engine ---------------------------------------------------------------------

// Hears every contact of its part, so the engine keeps and reports each touch.
struct StayCounter : sb::Component {
  static constexpr const char* kTypeName = "BenchStayCounter";
  static inline long stays = 0;
  void onCollisionStay(const sb::Collision&) override { ++stays; }
};

struct EngineSim {
  sb::Scene scene;
  std::vector<sb::RigidBody*> bodies;

  EngineSim(int figures, bool listen) {
    scene.time().setFixedDeltaTime(kDt);
    scene.addSystem<sb::PhysicsWorld>();
    sb::Object& ground = scene.createObject("ground");
    ground.transform().setPosition(sb::Vec2{0, -0.5f});
    ground.add<sb::Collider>().setBox({2 * kFloorHalfWidth, 1});

    sb::Object& stick = scene.createTemplate("Stick");
    std::vector<sb::Object*> parts;
    for (const Part& p : kParts) {
      sb::Object& o = scene.createObject(p.name, &stick);
      o.transform().setLocalPosition({p.at, 0});
      sb::RigidBody& rb = o.add<sb::RigidBody>();
      rb.setMass(p.mass);
      rb.setAngularDrag(kAngularDamping);
      sb::Collider& c = o.add<sb::Collider>();
      if (p.circle) c.setCircle(p.size.x);
      else c.setBox(p.size);
      c.setFriction(kFriction);
      parts.push_back(&o);
    }
    for (int i = 0; i < kPartCount; ++i) {
      const Part& p = kParts[i];
      if (p.parent < 0) continue;
      sb::HingeJoint::Def h;
      h.connectedBody = parts[static_cast<std::size_t>(p.parent)]->get<sb::RigidBody>();
      h.anchor = p.pivot - p.at;
      h.useMotor = true;
      h.motorSpeed = 0;
      h.maxMotorTorque = kMotorTorque;
      h.useLimits = true;
      h.lowerAngle = p.lower;
      h.upperAngle = p.upper;
      parts[static_cast<std::size_t>(i)]->add<sb::HingeJoint>().define(h);
    }
    for (int i = 0; i < figures; ++i) {
      sb::Object* copy = scene.spawn(&stick, figurePosition(i), 0);
      for (sb::RigidBody* rb : copy->getInChildren<sb::RigidBody>()) {
        bodies.push_back(rb);
        if (listen) rb->object().add<StayCounter>();
      }
      // A figure's parts never collide with each other, as the game's ragdolls do it.
      std::vector<sb::Collider*> cs = copy->getInChildren<sb::Collider>();
      for (std::size_t a = 0; a < cs.size(); ++a)
        for (std::size_t b = a + 1; b < cs.size(); ++b) cs[a]->ignore(*cs[b]);
    }
    scene.frame(kDt);  // joints are made in the first step; not timed, as the raw set-up is not
  }
  // One whole frame: start, one fixed step with physics and write-back, update, destruction.
  void step() { scene.frame(kDt); }
  double checksum() const {
    double sum = 0;
    for (sb::RigidBody* rb : bodies) sum += rb->position().x + rb->position().y;
    return sum;
  }
};

// ---- straight on Box2D ----------------------------------------------------------------------

// The same arithmetic as the engine's stated-mass rule, so both get identical mass data.
void setMass(b2Body* body, float mass) {
  b2MassData unit;
  body->GetFixtureList()->GetShape()->ComputeMass(&unit, 1.0f);
  float m0 = 0, i0 = 0;
  b2Vec2 c0(0, 0);
  m0 += unit.mass;
  c0 += unit.mass * unit.center;
  i0 += unit.I;
  b2MassData md;
  md.mass = mass;
  md.center = (1.0f / m0) * c0;
  const float aroundCenter = i0 - m0 * b2Dot(md.center, md.center);
  md.I = aroundCenter * (mass / m0) + mass * b2Dot(md.center, md.center);
  body->SetMassData(&md);
}

// A box as four corners, the way colliders hand boxes to Box2D.
void setBox(b2PolygonShape& shape, float hx, float hy) {
  const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  shape.Set(corners, 4);
}

struct RawSim {
  StockBox2D stock;  // before the world, gone after it
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> all;

  explicit RawSim(int figures) {
    {
      b2BodyDef bd;
      bd.position.Set(0, -0.5f);
      b2Body* g = world.CreateBody(&bd);
      b2PolygonShape box;
      setBox(box, kFloorHalfWidth, 0.5f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = kFriction;
      g->CreateFixture(&fd);
    }
    all.resize(static_cast<std::size_t>(figures) * kPartCount);
    for (int i = 0; i < figures; ++i) {
      const sb::Vec2 origin = figurePosition(i);
      b2Body** bodies = &all[static_cast<std::size_t>(i) * kPartCount];
      for (int k = 0; k < kPartCount; ++k) {
        const Part& p = kParts[k];
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(origin.x + p.at.x, origin.y + p.at.y);
        bd.angularDamping = kAngularDamping;
        bodies[k] = world.CreateBody(&bd);
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fd;
        if (p.circle) {
          circle.m_radius = p.size.x;
          fd.shape = &circle;
        } else {
          setBox(box, p.size.x * 0.5f, p.size.y * 0.5f);
          fd.shape = &box;
        }
        fd.friction = kFriction;
        fd.filter.groupIndex = static_cast<int16>(-(i + 1));  // no self-collision within a figure
        bodies[k]->CreateFixture(&fd);
        setMass(bodies[k], p.mass);
      }
      for (int k = 0; k < kPartCount; ++k) {
        const Part& p = kParts[k];
        if (p.parent < 0) continue;
        b2RevoluteJointDef jd;
        // The pivot as the engine finds it: the part's offset to it, then the part's position.
        const b2Vec2 pivot((p.pivot.x - p.at.x) + (p.at.x + origin.x), (p.pivot.y - p.at.y) + (p.at.y + origin.y));
        jd.Initialize(bodies[p.parent], bodies[k], pivot);
        jd.enableMotor = true;
        jd.motorSpeed = 0;
        jd.maxMotorTorque = kMotorTorque;
        jd.enableLimit = true;
        jd.lowerAngle = p.lower * sb::kDegToRad;
        jd.upperAngle = p.upper * sb::kDegToRad;
        world.CreateJoint(&jd);
      }
    }
    world.Step(kDt, 8, 3);
  }
  void step() { world.Step(kDt, 8, 3); }
  double checksum() const {
    double sum = 0;
    for (b2Body* b : all) sum += b->GetPosition().x + b->GetPosition().y;
    return sum;
  }
};

// Both worlds step in lockstep, alternating which goes first, and each step is timed on its
// own: this machine's speed drifts by more than the difference being measured, and so the
// drift falls on both sides alike.
struct Timing {
  double engineMs = 0, rawMs = 0;
  bool same = false;
};

Timing run(int figures, int steps, const std::string& only, bool listen) {
  Timing t;
  std::unique_ptr<EngineSim> engine;
  std::unique_ptr<RawSim> raw;
  if (only != "raw") engine = std::make_unique<EngineSim>(figures, listen);
  if (only != "engine") raw = std::make_unique<RawSim>(figures);
  for (int s = 0; s < steps; ++s) {
    for (int side = 0; side < 2; ++side) {
      const bool engineTurn = (side == 0) == (s % 2 == 0);
      const auto t0 = Clock::now();
      if (engineTurn && engine) engine->step();
      if (!engineTurn && raw) raw->step();
      (engineTurn ? t.engineMs : t.rawMs) += msSince(t0);
    }
  }
  t.engineMs /= steps;
  t.rawMs /= steps;
  t.same = engine && raw && engine->checksum() == raw->checksum();
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--stick-template") { int benchStickTemplate(int, char**); return benchStickTemplate(argc - 1, argv + 1); }
  if (argc > 1 && std::string(argv[1]) == "--projectiles") { int benchProjectiles(int, char**); return benchProjectiles(argc - 1, argv + 1); }
  if (argc > 1 && std::string(argv[1]) == "--saves") { int benchSaves(int, char**); return benchSaves(argc - 1, argv + 1); }
  if (argc > 1 && std::string(argv[1]) == "--events") { int benchEvents(int, char**); return benchEvents(argc - 1, argv + 1); }
  std::vector<int> counts;
  int steps = 500;
  std::string only;
  bool listen = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc) steps = std::atoi(argv[++i]);
    else if (a == "--listen") listen = true;
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else counts.push_back(std::atoi(a.c_str()));
  }
  if (counts.empty()) counts = {100, 300, 1000};
  if (steps <= 0) steps = 500;
  std::printf("ragdolls: 11 bodies and 10 motorised, limited hinges each; %d steps of %.3f s%s\n", steps, kDt,
              listen ? "; every engine part hears its contacts" : "");
  std::printf("%8s %14s %14s %8s  %s\n", "figures", "engine ms/step", "raw ms/step", "ratio", "same simulation");
  for (int n : counts) {
    if (n <= 0) continue;
    Timing t = run(n, steps, only, listen);
    if (!only.empty()) {
      std::printf("%8d %14.3f %14.3f\n", n, t.engineMs, t.rawMs);
      continue;
    }
    std::printf("%8d %14.3f %14.3f %8.3f  %s\n", n, t.engineMs, t.rawMs, t.engineMs / t.rawMs,
                t.same ? "yes" : "no (poses differ)");
    std::fflush(stdout);
  }
  return 0;
}
