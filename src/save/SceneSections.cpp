#include "save/SceneSections.h"

#include <algorithm>

namespace save {
namespace {

std::vector<SceneSection>& sections() {
  static std::vector<SceneSection> table;
  return table;
}

}  // namespace

void addSceneSection(SceneSection section) {
  auto& table = sections();
  auto same = std::find_if(table.begin(), table.end(), [&](const SceneSection& s) { return s.key == section.key; });
  if (same != table.end()) *same = std::move(section);
  else table.push_back(std::move(section));
}

const std::vector<SceneSection>& sceneSections() { return sections(); }

}  // namespace save
