// "Stick" ragdolls as the game makes them (content templates loaded and spawned, with the
// ragdoll controller, the press handlers and the health bars running in whole frames) against
// the same bodies and joints built straight on Box2D from the loaded template. Prints ms per
// step and game/raw, for ragdolls standing on the ground, for columns falling on themselves, and
// for the dome a player builds: one figure every few steps dropped from the spawn point at the
// camera's x, between the sandbox's two walls, so each lands on the heap the others made.
// Times are the thread's own processor time.
//   bench_engine --stick-template [N ...] [--steps S] [--dome D ...] [--only standing|pile|dome]
//                                 [--side game|raw] [--heaps K] [--margin M] [--settle T]
//   (default: N = 100 300, S = 500, D = 100 200; the dome is timed for S/5 steps after the
//   last spawn, and its build phase is printed on its own; --side runs one side only, for a
//   profiler; a heap is chaotic, so any change to the bodies gives another one with other
//   contact counts: --heaps builds each dome K times from spawn points 1 cm apart and adds the
//   median of the K ratios; --margin sets the game side's broad-phase margin, for tuning it;
//   --settle runs T steps untimed first, after the dome's build: --settle 200 with standing
//   figures times a world asleep, without the steps in which they settle)
#include <box2d/box2d.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/ComponentTypes.h"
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
#include "StockBox2D.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kGroundWidth = 400;

enum class Layout { Standing, Pile, Dome };

// The sandbox's spawn point is 7.1 above the ground's top, its walls' inner faces 25.5 to
// either side; a player taps the ragdoll slot about every 4 physics steps.
constexpr float kDomeSpawnHeight = 7.1f;
constexpr float kWallX = 26.25f, kWallHalfWidth = 0.75f, kWallHalfHeight = 23.0f, kWallY = 12.6f;
constexpr int kDomeEvery = 4;

// Where the dome's figures drop, across: heaps built from points 1 cm apart differ.
float domeShift = 0;

// Steps run untimed before the timed ones (--settle): standing figures settle and fall asleep
// within about 100, so with 200 the figure is the sleeping world's alone.
int settleSteps = 0;

// Standing: one row, far enough apart that they never touch. Pile: columns of ten, each
// figure dropped 2.2 above the one below, so they land on each other.
sb::Vec2 figurePosition(Layout layout, int i) {
  if (layout == Layout::Dome) return {domeShift, kDomeSpawnHeight};
  if (layout == Layout::Standing) return {static_cast<float>(i) * 0.8f - 150.0f, 1.0f};
  return {static_cast<float>(i / 10) * 1.5f - 150.0f, 1.0f + static_cast<float>(i % 10) * 2.2f};
}

// The time this thread ran, not the wall clock: on a shared machine the wall clock also counts
// the time other programs had the core, and that swings a heap's figures by half either way.
struct Clock {
  using time_point = double;  // milliseconds
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
  }
};
double msSince(Clock::time_point t) { return Clock::now() - t; }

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
  double buildMsPerStep = 0;  // dome only: the steps while figures still arrive
  int awake = 0;
  int contacts = 0;
};

// Steps between the first figure and the last one of a dome (the others spawn all at once).
int buildSteps(Layout layout, int figures) { return layout == Layout::Dome ? (figures - 1) * kDomeEvery : 0; }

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
  if (layout == Layout::Dome)
    for (float side : {-1.0f, 1.0f}) {
      sb::Object& wall = scene.createObject("wall");
      wall.transform().setPosition(sb::Vec2{side * kWallX, kWallY});
      wall.add<sb::Collider>().setBox({2 * kWallHalfWidth, 2 * kWallHalfHeight});
    }
  const int spawnedAtOnce = layout == Layout::Dome ? 1 : figures;
  for (int i = 0; i < spawnedAtOnce; ++i) scene.spawn(content.stick, figurePosition(layout, i), 0);
  scene.frame(kDt);  // starts and joints come in the first frame; not timed, as the raw set-up is not
  Result r;
  const int build = buildSteps(layout, figures);
  if (build > 0) {
    const auto t = Clock::now();
    for (int s = 1; s <= build; ++s) {
      if (s % kDomeEvery == 0) scene.spawn(content.stick, figurePosition(layout, s / kDomeEvery), 0);
      scene.frame(kDt);
    }
    r.buildMsPerStep = msSince(t) / build;
  }
  for (int s = 0; s < settleSteps; ++s) scene.frame(kDt);
  const std::uint64_t before = scene.time().frameCount();
  const auto t = Clock::now();
  for (int s = 0; s < steps; ++s) scene.frame(kDt);
  r.msPerStep = msSince(t) / static_cast<double>(scene.time().frameCount() - before);
  r.contacts = world.contactCount();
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
  float motorSpeed = 0, maxTorque = 0, jointFriction = 0, lower = 0, upper = 0;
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
      p.jointFriction = h->friction();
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
  const StockBox2D stock;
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
  if (layout == Layout::Dome)
    for (float side : {-1.0f, 1.0f}) {
      b2BodyDef bd;
      bd.position.Set(side * kWallX, kWallY);
      b2Body* wall = world.CreateBody(&bd);
      b2PolygonShape box;
      setBox(box, kWallHalfWidth, kWallHalfHeight);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0.4f;
      wall->CreateFixture(&fd);
    }
  std::vector<b2Body*> bodies(parts.size());
  std::vector<b2Body*> all;
  auto addFigure = [&](int i) {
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
      // A hinge's friction is Box2D's motor braking at speed 0 while the hinge's own motor is off.
      jd.enableMotor = p.motor || p.jointFriction > 0;
      jd.motorSpeed = p.motor ? p.motorSpeed * sb::kDegToRad : 0;
      jd.maxMotorTorque = p.motor ? p.maxTorque : p.jointFriction;
      jd.enableLimit = p.limits;
      jd.lowerAngle = p.lower * sb::kDegToRad;
      jd.upperAngle = p.upper * sb::kDegToRad;
      world.CreateJoint(&jd);
    }
  };
  for (int i = 0; i < (layout == Layout::Dome ? 1 : figures); ++i) addFigure(i);
  world.Step(kDt, 8, 3);
  Result r;
  const int build = buildSteps(layout, figures);
  if (build > 0) {
    const auto t = Clock::now();
    for (int s = 1; s <= build; ++s) {
      if (s % kDomeEvery == 0) addFigure(s / kDomeEvery);
      world.Step(kDt, 8, 3);
    }
    r.buildMsPerStep = msSince(t) / build;
  }
  for (int s = 0; s < settleSteps; ++s) world.Step(kDt, 8, 3);
  const auto t = Clock::now();
  for (int s = 0; s < steps; ++s) world.Step(kDt, 8, 3);
  r.msPerStep = msSince(t) / steps;
  r.contacts = world.GetContactCount();
  for (b2Body* b : all) r.awake += b->IsAwake() ? 1 : 0;
  return r;
}

}  // namespace

/// The "--stick-template" mode of bench_engine: game-made "Stick" ragdolls against raw Box2D.
int benchStickTemplate(int argc, char** argv) {
  std::vector<int> counts, domes;
  int steps = 500, heaps = 1;
  std::string only, side;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc) steps = std::atoi(argv[++i]);
    else if (a == "--settle" && i + 1 < argc) settleSteps = std::max(0, std::atoi(argv[++i]));
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--side" && i + 1 < argc) side = argv[++i];
    else if (a == "--heaps" && i + 1 < argc) heaps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--margin" && i + 1 < argc) sb::box2d::broadPhaseMargin = std::max(0.0f, std::strtof(argv[++i], nullptr));
    else if (a == "--dome") {
      while (i + 1 < argc && argv[i + 1][0] != '-') domes.push_back(std::atoi(argv[++i]));
    } else counts.push_back(std::atoi(a.c_str()));
  }
  if (counts.empty()) counts = {100, 300};
  if (domes.empty()) domes = {100, 200};
  if (steps <= 0) steps = 500;
  game::registerAllComponents();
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
  std::printf("%9s %8s %13s %13s %8s %14s %16s\n", "layout", "figures", "game ms/step", "raw ms/step", "ratio",
              "awake game/raw", "contacts game/raw");
  const char* names[] = {"standing", "pile", "dome"};
  for (Layout layout : {Layout::Standing, Layout::Pile, Layout::Dome}) {
    const char* name = names[static_cast<int>(layout)];
    if (!only.empty() && only != name) continue;
    const bool dome = layout == Layout::Dome;
    for (int n : dome ? domes : counts) {
      if (n <= 0) continue;
      // Best of two alternating runs each, so a stray hiccup does not decide the ratio. A dome
      // takes long to build: one run each, game first.
      const int timed = dome ? std::max(1, steps / 5) : steps;
      const bool game = side != "raw", raw = side != "game";
      std::vector<double> ratios, gameTimes;
      for (int k = 0; k < (dome ? heaps : 1); ++k) {
        domeShift = 0.01f * static_cast<float>(k);
        Result g1 = game ? runGame(layout, n, timed) : Result{}, r1 = raw ? runRaw(layout, parts, n, timed) : Result{};
        Result g2 = g1, r2 = r1;
        if (!dome) {
          if (game) g2 = runGame(layout, n, timed);
          if (raw) r2 = runRaw(layout, parts, n, timed);
        }
        const double gameMs = std::min(g1.msPerStep, g2.msPerStep), rawMs = std::min(r1.msPerStep, r2.msPerStep);
        ratios.push_back(gameMs / rawMs);
        gameTimes.push_back(gameMs);
        std::printf("%9s %8d %13.3f %13.3f %8.2f %7d/%d %9d/%d\n", name, n, gameMs, rawMs, gameMs / rawMs, g2.awake,
                    r2.awake, g2.contacts, r2.contacts);
        if (dome)
          std::printf("%9s %8d %13.3f %13.3f %8.2f   (while building: %d steps, one figure every %d)\n", "building", n,
                      g1.buildMsPerStep, r1.buildMsPerStep, g1.buildMsPerStep / r1.buildMsPerStep,
                      buildSteps(layout, n), kDomeEvery);
        std::fflush(stdout);
      }
      if (ratios.size() > 1) {
        std::sort(ratios.begin(), ratios.end());
        std::sort(gameTimes.begin(), gameTimes.end());
        std::printf("%9s %8d %13.3f %22.2f   (medians of %zu heaps)\n", name, n, gameTimes[gameTimes.size() / 2],
                    ratios[ratios.size() / 2], ratios.size());
      }
    }
  }
  return 0;
}
