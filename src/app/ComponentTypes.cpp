#include "app/ComponentTypes.h"

#include "app/DemoSpawner.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsComponents.h"

namespace app {

void registerAllComponents() {
  sb::TypeRegistry::add<sb::Camera>();
  sb::registerAudioComponents();
  sb::registerPhysicsComponents();
  sb::TypeRegistry::add<DemoSpawner>();
}

}  // namespace app
