#include "app/ComponentTypes.h"

#include "app/DemoSpawner.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeInfo.h"

namespace app {

void registerAllComponents() {
  sb::TypeRegistry::add<sb::Camera>();
  sb::registerAudioComponents();
  sb::TypeRegistry::add<DemoSpawner>();
}

}  // namespace app
