#include "save/SaveComponents.h"

#include "platform/core/TypeInfo.h"
#include "save/Autosave.h"
#include "save/ContinueButton.h"
#include "save/SceneFileDrop.h"
#include "save/KeptItems.h"

namespace save {

void registerSaveComponents() {
  sb::TypeRegistry::add<Autosave>();
  sb::TypeRegistry::add<ContinueButton>();
  sb::TypeRegistry::add<SceneFileDrop>();
  sb::TypeRegistry::add<KeptItems>();
}

}  // namespace save
