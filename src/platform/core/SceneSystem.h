#pragma once

namespace sb {

class Object;
class Scene;

/// An engine service that takes part in the frame (input, physics, pointer events, drawing).
/// The scene calls each system's phases in the frame's order; systems are created on demand
/// by Scene::system<S>() and live as long as the scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Frame start: read input.
  virtual void beginFrame(Scene&) {}
  /// One physics step of dt game seconds, after every fixedUpdate; delivers its events.
  virtual void physicsStep(Scene&, float /*dt*/) {}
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
