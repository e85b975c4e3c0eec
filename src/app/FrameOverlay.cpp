#include "app/FrameOverlay.h"

#include <cstdio>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

namespace app {

void FrameOverlay::afterFrame(sb::Scene& scene, const sb::Input& input, float frameSeconds, double workMs) {
  if (input.keyDown(sb::Key::F3)) shown_ = !shown_;
  // About a third of a second of frames to settle on a new figure.
  constexpr double kKeep = 0.95;
  smoothedSeconds_ = smoothedSeconds_ > 0 ? smoothedSeconds_ * kKeep + frameSeconds * (1 - kKeep) : frameSeconds;
  smoothedWorkMs_ = smoothedWorkMs_ > 0 ? smoothedWorkMs_ * kKeep + workMs * (1 - kKeep) : workMs;
  text_.clear();
  if (shown_) {
    char buf[256];
    int n = std::snprintf(buf, sizeof buf, "%.0f fps  %.1f ms/frame", fps(), smoothedWorkMs_);
    if (const auto* physics = scene.findSystem<sb::PhysicsWorld>())
      std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n),
                    "\nphysics %.2f ms/step, %d step(s)\nbodies %d, awake %d\ncontacts %d", physics->lastStepMs(),
                    scene.time().stepsLastFrame(), physics->bodyCount(), physics->awakeBodyCount(),
                    physics->contactCount());
    text_ = buf;
  }
  if (auto* renderer = scene.findSystem<sb::Renderer>()) renderer->setOverlay(text_);
}

}  // namespace app
