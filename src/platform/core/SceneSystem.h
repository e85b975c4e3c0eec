#pragma once

namespace sb {

class Object;
class Scene;

/// Each system's place in the frame. The scene runs every phase of its systems in this order,
/// whatever order they were added in, so the frame reads top to bottom here:
/// - Screen: the renderer tells the main camera the screen size before input turns pointer
///   pixels into world points, and draws the picture in the draw phase;
/// - Input: latches the device state at frame start; world pointer events after the fixed steps;
/// - Physics: steps the world after each round of fixedUpdate and delivers its contacts;
/// - Ui: control hover and clicks after the fixed steps (after world hover), and the layout of
///   the frame's final state after drawing.
/// Places are numbers so that a test may slot a system of its own in between.
enum class FramePlace : int { Screen = 10, Input = 20, Physics = 30, Ui = 40 };

/// An engine service that takes part in the frame (input, physics, pointer events, drawing).
/// A system class declares `static constexpr FramePlace kPlace`; the scene's set-up adds it
/// with Scene::addSystem<S>() before the first frame and it lives as long as the scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Frame start: read input.
  virtual void beginFrame(Scene&) {}
  /// One physics step of dt game seconds, after every fixedUpdate; delivers its events.
  virtual void physicsStep(Scene&, float /*dt*/) {}
  /// The same step in two halves, so that other work can run on the main thread meanwhile:
  /// beginStep starts what needs no game code on a worker (true) or does nothing and leaves
  /// the whole step to physicsStep (false); finishStep waits for it and delivers its events.
  virtual bool beginStep(Scene&, float /*dt*/) { return false; }
  virtual void finishStep(Scene&) {}
  /// Whether this system has work for the main thread while a step runs on a worker.
  virtual bool hasBesideWork() const { return false; }
  /// That work (the renderer paints the last frame). It must touch nothing a step changes:
  /// no game code, no transforms, no physics.
  virtual void besideStep(Scene&) {}
  /// After the fixed steps: pointer enter/over/exit.
  virtual void afterFixedSteps(Scene&) {}
  /// After update and the timed sequences: draw.
  virtual void draw(Scene&) {}
  /// An object's transform was set by code (not by physics write-back).
  virtual void transformChanged(Object&, bool /*scaleChanged*/) {}
  /// An object is about to be freed (its components' onDestroy already ran).
  virtual void objectDestroyed(Object&) {}
};

}  // namespace sb
