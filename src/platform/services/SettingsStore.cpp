#include "platform/services/SettingsStore.h"

#include <memory>

namespace sb {
namespace {
std::unique_ptr<Settings>& slot() {
  static std::unique_ptr<Settings> s;
  return s;
}
}  // namespace

Settings& storedSettings() {
  if (!slot()) slot() = std::make_unique<Settings>("");
  return *slot();
}

void useSettingsFile(std::string path) { slot() = std::make_unique<Settings>(std::move(path)); }

}  // namespace sb
