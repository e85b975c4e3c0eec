/*
 * Turns a content folder into ordered lists of template and scene paths. open() resets the earlier
 * results, scans asset names, walks the templates, then reads the scene list. Problems are
 * gathered through error() rather than ending the work at the first one; only an unreadable or
 * malformed scene list returns early. Scene indices refer to the accepted files.
 */
#include "platform/content/ContentCatalog.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace sb {

namespace fs = std::filesystem;

void ContentCatalog::error(const std::string& message) {
  logContentError(message);
  errors_.push_back(message);
}

bool ContentCatalog::open(const std::string& dir) {
  dir_ = dir;
  // packs_ is not cleared with the rest, so packs added earlier survive another open().
  templateFiles_.clear();
  sceneFiles_.clear();
  errors_.clear();
  assets_ = AssetNames::scan(dir);

  std::error_code ec;
  const fs::path templates = fs::path(dir) / "templates";
  if (fs::is_directory(templates, ec)) {
    for (fs::recursive_directory_iterator it(templates, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".json") templateFiles_.push_back(it->path().string());
    if (ec) error((templates.string()) + ": cannot be listed: " + ec.message());
    // Directory iteration has no specified order, so sorting makes the template order repeatable,
    // even for a listing that was cut short.
    std::sort(templateFiles_.begin(), templateFiles_.end());
  }

  const std::string listPath = (fs::path(dir) / "scenes" / "scenes.json").string();
  std::string text, err;
  nlohmann::json list;
  if (!readTextFile(listPath, text, err)) {
    error(err);
    return false;
  }
  if (!parseJson(listPath, text, list, err)) {
    error(err);
    return false;
  }
  auto scenes = list.is_object() ? list.find("scenes") : list.end();
  // The object test comes first, so the iterator is used only once the key is known to exist.
  if (!list.is_object() || scenes == list.end() || !scenes->is_array()) {
    error(listPath + ": expected {\"scenes\": [\"first.json\", ...]}");
    return false;
  }
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    // The order of the tests below matters: an empty name already fails the extension test, so
    // front() is never called on an empty string.
    const auto& e = (*scenes)[i];
    const std::string at = listPath + ": scenes[" + std::to_string(i) + "]";
    // Only plain file names: the list must not reach outside the scenes folder.
    if (!e.is_string() || e.get<std::string>().find('/') != std::string::npos ||
        e.get<std::string>().find('\\') != std::string::npos || fs::path(e.get<std::string>()).extension() != ".json" ||
        e.get<std::string>().front() == '.') {
      error(at + ": expected a file name like \"menu.json\" in the scenes folder");
      continue;
    }
    const fs::path file = fs::path(dir) / "scenes" / e.get<std::string>();
    if (!fs::is_regular_file(file, ec)) {
      error(at + ": " + file.string() + " does not exist");
      continue;
    }
    // Rejected entries leave no gap: if the second of three files is missing, the third gets index
    // 1, and open() still returns false.
    sceneFiles_.push_back(file.string());
  }
  // An empty result is reported only when nothing else was, so a list whose entries all failed
  // gets no extra message.
  if (sceneFiles_.empty() && errors_.empty()) error(listPath + ": lists no scene");
  return errors_.empty();
}

const std::string& ContentCatalog::sceneFile(int index) const {
  assert(index >= 0 && index < sceneCount());
  return sceneFiles_[static_cast<std::size_t>(index)];
}

std::string ContentCatalog::sceneName(int index) const { return fs::path(sceneFile(index)).stem().string(); }

}  // namespace sb
