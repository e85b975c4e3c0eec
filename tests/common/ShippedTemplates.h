#pragma once
// The shipped templates of a few folders of content/templates, loaded into a test's scene the way
// the game loads them, for tests of one subsystem's content.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "game/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Scene.h"

namespace gametest {

/// Registers every component class, opens the shipped content in `catalog` and loads into
/// `scene`, through a new `loader`, the templates of these folders of content/templates
/// ("ragdoll", "machines"), their sprites and sounds checked against the catalog. Any content
/// error fails the test (call it inside ASSERT_NO_FATAL_FAILURE).
inline void loadShippedTemplates(sb::Scene& scene, sb::ContentCatalog& catalog, std::unique_ptr<sb::ContentLoader>& loader,
                                 std::initializer_list<const char*> folders) {
  game::registerAllComponents();
  catalog.open(STICKBOX_CONTENT_DIR);
  loader = std::make_unique<sb::ContentLoader>(scene);
  loader->checkAssets(&catalog.assets());
  // Only these folders: the others are not the test's business.
  for (const std::string& file : catalog.templateFiles())
    for (const char* folder : folders)
      if (file.find("/templates/" + std::string(folder) + "/") != std::string::npos) loader->addTemplateFile(file);
  loader->finish();
  ASSERT_TRUE(loader->errors().empty()) << loader->errors().front();
}

}  // namespace gametest
