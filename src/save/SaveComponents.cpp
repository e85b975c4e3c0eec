/*
 * Puts this folder's component types in the registry that finds types by name.
 */
#include "save/SaveComponents.h"

#include "platform/core/TypeInfo.h"
#include "save/Autosave.h"
#include "save/ContinueButton.h"

namespace save {

void registerSaveComponents() {
  sb::TypeRegistry::add<Autosave>();
  sb::TypeRegistry::add<ContinueButton>();
}

}  // namespace save
