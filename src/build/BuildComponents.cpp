#include "build/BuildComponents.h"

#include "build/BuildSave.h"
#include "build/ConnectTool.h"
#include "build/Connector.h"
#include "build/Switch.h"
#include "platform/core/TypeInfo.h"
#include "sandbox/RopeTool.h"

namespace build {

void registerBuildComponents() {
  sb::TypeRegistry::add<Connector>();
  sb::TypeRegistry::add<Switch>();
  sb::TypeRegistry::add<Wire>();
  sb::TypeRegistry::add<ConnectTool>();
  sb::TypeRegistry::add<ConnectButton>();
  sandbox::setPressTool(&toolPress);
  addSaveSections();
}

}  // namespace build
