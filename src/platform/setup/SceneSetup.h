#pragma once

namespace sb {

class DrawLayers;
class Input;
class Scene;
class SpriteLibrary;
class Window;

/// What a scene's systems draw into and read from. Each may be missing: without a window
/// nothing is drawn, and without the program's Input the input system reads one of its own
/// (which tests feed).
struct SceneServices {
  Window* window = nullptr;
  SpriteLibrary* sprites = nullptr;
  const DrawLayers* layers = nullptr;
  Input* input = nullptr;
};

/// Gives a new, empty scene the systems of the game's frame: the renderer, input, physics and
/// the UI, each at its place (FramePlace). The program and the game's tests both build their
/// scenes with it, so a test runs the frame the game runs.
void addSceneSystems(Scene& scene, const SceneServices& services = {});

}  // namespace sb
