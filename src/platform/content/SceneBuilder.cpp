/*
 * Feeds one ContentLoader the catalog's own templates, then each pack's templates, then the chosen
 * scene file, and copies its errors and counts into the report after finish().
 */
#include "platform/content/SceneBuilder.h"

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"

namespace sb {

BuildReport buildScene(Scene& scene, const ContentCatalog& catalog, int index) {
  ContentLoader loader(scene);
  loader.checkAssets(&catalog.assets());
  for (const std::string& file : catalog.templateFiles()) loader.addTemplateFile(file);
  for (const ContentPack& pack : catalog.packs()) {
    // An empty name leaves just the prefix: a pack with id "toys" gives "toys:".
    const NameScope scope{pack.qualified(""), &pack.names};
    for (const std::string& file : pack.templateFiles) loader.addTemplateFile(file, &scope);
  }
  // An index outside the list builds the templates alone, without adding an error here.
  if (index >= 0 && index < catalog.sceneCount()) loader.addSceneFile(catalog.sceneFile(index));
  loader.finish();
  BuildReport report;
  report.errors = loader.errors();
  report.templates = loader.templateCount();
  report.objects = loader.objectCount();
  return report;
}

}  // namespace sb
