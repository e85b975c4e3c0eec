/*
 * Checks a pack folder and gathers what it offers into a ContentPack, without building any
 * objects. PackFolder::read() resolves the folder, walks its entries under the given limits, and
 * sends templates through checkTypes() and sprites through checkSvgSize(); the manifest comes
 * last. Problems are appended to the caller's list and mostly do not stop the walk, so one run can
 * report many, and success means the list did not grow. list() finds the candidate folders, and
 * isPlainName() holds the naming rule shared by ids and file names.
 */
#include "platform/content/ContentPack.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

// Letters of UTF-8 text, not bytes: a shown name may be in any language.
std::size_t letters(std::string_view s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "é", stored as C3 A9,
  // is one letter.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Compares whole path parts, not text, so "/packs/ab" is not inside "/packs/a". Both paths must
// already be canonical, since a ".." or a link left in either would spoil the comparison. The root
// counts as inside itself.
bool inside(const fs::path& real, const fs::path& root) {
  auto r = root.begin();
  auto p = real.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == real.end() || *p != *r) return false;
  return true;
}

// The value of one attribute of the <svg> element's opening tag, if it is there.
std::optional<std::string> svgAttribute(std::string_view head, std::string_view name) {
  // Three outcomes matter: nullopt when the attribute is absent, the text between its quotes, and
  // an empty string when the value is unquoted or not closed. The empty string later fails as a
  // number, so a malformed attribute does not pass for a missing one.
  for (std::size_t at = head.find(name); at != std::string_view::npos; at = head.find(name, at + 1)) {
    // "width" must not match the end of "stroke-width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(head[at - 1]))) continue;
    std::size_t i = at + name.size();
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (i >= head.size() || head[i] != '=') continue;
    ++i;
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) return std::string();
    // The value ends at the same kind of quote that opened it, so the other kind may stand inside.
    const std::size_t close = head.find(head[i], i + 1);
    if (close == std::string_view::npos) return std::string();
    return std::string(head.substr(i + 1, close - i - 1));
  }
  return std::nullopt;
}

// A length in user units or pixels ("64", "64px"); nothing else is a size we can bound.
std::optional<double> svgLength(const std::string& text) {
  // strtod tells where it stopped: "64px" leaves "px" and passes, "50%" leaves "%" and gives
  // nullopt. It also accepts "inf" and "nan", which the range test in checkSvgSize() refuses.
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  const std::string_view rest(end);
  if (!rest.empty() && rest != "px") return std::nullopt;
  return v;
}

// Checks the size a sprite declares; the rasteriser sizes its work by it.
void checkSvgSize(const std::string& file, const std::string& svg, const PackLimits& limits,
                  std::vector<std::string>& errors) {
  const std::size_t tag = svg.find("<svg");
  if (tag == std::string::npos) {
    errors.push_back(file + ": no <svg> element");
    return;
  }
  const std::size_t close = svg.find('>', tag);
  // A view into `svg` from "<svg" up to the first '>', or to the end of the text when there is
  // none.
  const std::string_view head = std::string_view(svg).substr(tag, close == std::string::npos ? svg.npos : close - tag);
  const auto side = [&](const std::string& what, const std::optional<double>& v) {
    if (!v) {
      errors.push_back(file + ": " + what + ": expected a number of pixels");
      return;
    }
    // The negated form refuses NaN too. Zero fails, while maxSvgSide itself passes.
    if (!(*v > 0 && *v <= limits.maxSvgSide))
      errors.push_back(file + ": " + what + ": " + std::to_string(*v) + " is not above 0 and at most " +
                       std::to_string(static_cast<int>(limits.maxSvgSide)) + " pixels");
  };
  const auto width = svgAttribute(head, "width");
  const auto height = svgAttribute(head, "height");
  const auto viewBox = svgAttribute(head, "viewBox");
  if (!viewBox && !width) {
    errors.push_back(file + ": the <svg> element needs a viewBox or a width and height");
    return;
  }
  // Each size that is present is tested by itself: a fitting viewBox does not excuse an oversized
  // width.
  if (width) side("width", svgLength(*width));
  if (height) side("height", svgLength(*height));
  if (viewBox) {
    std::string box = *viewBox;
    // SVG lets commas or spaces part these numbers, and strtod skips only spaces. "0,0,64,32"
    // becomes "0 0 64 32", giving v[2] = 64 and v[3] = 32. The first two numbers are the origin
    // and are not bounded.
    std::replace(box.begin(), box.end(), ',', ' ');
    const char* p = box.c_str();
    double v[4];
    int n = 0;
    for (char* end = nullptr; n < 4; ++n, p = end) {
      v[n] = std::strtod(p, &end);
      // No progress means no further number, so "0 0 64" leaves the loop with n = 3 and is
      // reported below.
      if (end == p) break;
    }
    if (n < 4) errors.push_back(file + ": viewBox: expected four numbers");
    else {
      side("viewBox width", v[2]);
      side("viewBox height", v[3]);
    }
  }
}

// Names every use of a refused component type in a template's object tree.
void checkTypes(const std::string& file, const nlohmann::json& object, const std::string& parentPath,
                const PackLimits& limits, std::vector<std::string>& errors) {
  if (!object.is_object()) return;  // the loader reports the shape
  const auto name = object.find("name");
  const std::string own = name != object.end() && name->is_string() ? name->get<std::string>() : "<unnamed>";
  const std::string path = parentPath.empty() ? own : parentPath + "/" + own;
  if (const auto list = object.find("components"); list != object.end() && list->is_array())
    for (const auto& c : *list) {
      const auto type = c.is_object() ? c.find("type") : c.end();
      // Entries without a string type are passed over, because the loader's readComponents()
      // reports them.
      if (type != c.end() && type->is_string() && limits.refusedTypes.count(type->get_ref<const std::string&>()))
        errors.push_back(file + ": " + path + ": " + type->get<std::string>() + ": not allowed in a pack");
    }
  // Goes as deep as the children nest; read() loads the file with maxJsonDepth, which limits that
  // nesting.
  if (const auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) checkTypes(file, child, path, limits, errors);
}

// Stores only the title. The format number is checked but not kept, and after a bad name the title
// is left as it was.
void readManifest(const std::string& file, ContentPack& out, const PackLimits& limits,
                  std::vector<std::string>& errors) {
  nlohmann::json j;
  std::string err;
  if (!readJsonFile(file, j, err, {limits.maxJsonBytes, limits.maxJsonDepth})) {
    errors.push_back(err);
    return;
  }
  if (!j.is_object()) {
    errors.push_back(file + ": expected {\"name\": \"Shown name\", \"format\": " + std::to_string(PackLimits::kFormat) +
                     "}");
    return;
  }
  // Set as soon as the key appears, even with a bad value, so one fault is not also reported as
  // missing.
  bool named = false, formatted = false;
  for (const auto& [key, v] : j.items()) {
    if (key == "name") {
      named = true;
      if (!v.is_string() || v.get_ref<const std::string&>().empty() || letters(v.get_ref<const std::string&>()) > limits.maxTitle)
        errors.push_back(file + ": name: expected a shown name of 1 to " + std::to_string(limits.maxTitle) +
                         " letters, not " + describeJson(v));
      else
        out.title = v.get<std::string>();
    } else if (key == "format") {
      formatted = true;
      // The type is tested first because get<long long>() throws on a string, and a fraction would
      // otherwise be cut to a whole number.
      if (!v.is_number_integer() || v.get<long long>() != PackLimits::kFormat)
        errors.push_back(file + ": format: this game reads format " + std::to_string(PackLimits::kFormat) + ", not " +
                         describeJson(v));
    } else {
      errors.push_back(file + ": unknown key \"" + key + "\"");
    }
  }
  if (!named) errors.push_back(file + ": name: missing");
  if (!formatted) errors.push_back(file + ": format: missing");
}

}  // namespace

// `max` counts letters, not bytes. The empty test must come first, as front() and back() need a
// character. "a.b" passes, but ".a" and "a..b" do not, and a slash is outside the allowed set.
bool PackFolder::isPlainName(std::string_view name, std::size_t max) {
  if (name.empty() || letters(name) > max || name.front() == '.' || name.front() == ' ' || name.back() == ' ') return false;
  if (name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast is needed because isalnum() is undefined for negative values, which a plain char
    // can hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' || c == '.';
  });
}

std::vector<std::string> PackFolder::list(const std::string& packsDir) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing folder gives an empty list, which the caller cannot tell from a folder without
  // packs.
  if (packsDir.empty() || !fs::is_directory(packsDir, ec)) return out;
  for (fs::directory_iterator it(packsDir, ec), end; !ec && it != end; it.increment(ec))
    // A hidden folder (".git" of a packs folder kept in version control) is no pack.
    if (it->is_directory(ec) && it->path().filename().string().front() != '.') out.push_back(it->path().string());
  // Directory order is unspecified; sorting gives the same order on each run.
  std::sort(out.begin(), out.end());
  return out;
}

// `errors` may already hold messages of other packs, so success is judged by growth since
// `before`. On false, `out` still holds whatever passed, so callers must go by the return value.
bool PackFolder::read(const std::string& folder, ContentPack& out, std::vector<std::string>& errors,
                      const PackLimits& limits) {
  out = ContentPack{};
  const std::size_t before = errors.size();
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(root, ec)) {
    errors.push_back(folder + ": not a folder that can be read");
    return false;
  }
  out.folder = root.string();
  // Taken from the path as given, so a linked folder goes by the name of the link. A trailing
  // slash, as in "packs/fruit/", leaves no file name, and then the resolved folder's name serves.
  out.id = fs::path(folder).lexically_normal().filename().string();
  if (out.id.empty()) out.id = root.filename().string();
  // The id is part of every name the pack adds, so it obeys the rule for names, and is short.
  if (!isPlainName(out.id, 24) || out.id.find(' ') != std::string::npos || out.id.find('.') != std::string::npos)
    errors.push_back(folder + ": a pack folder's name is its id: 1 to 24 letters, digits, \"_\" or \"-\"");

  std::size_t entries = 0, bytes = 0;
  bool manifest = false;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Counts entries at every depth the walk reaches, including those skipped below, so the walk
    // itself has a bound.
    if (++entries > limits.maxEntries) {
      errors.push_back(out.folder + ": more than " + std::to_string(limits.maxEntries) + " files and folders");
      break;
    }
    const fs::path path = it->path();
    const std::string file = path.string();
    // Whatever a link says, the file read must be inside the pack.
    const fs::path real = fs::canonical(path, ec);
    if (ec) {
      errors.push_back(file + ": cannot be read (" + ec.message() + ")");
      ec.clear();
      continue;
    }
    if (!inside(real, root)) {
      errors.push_back(file + ": leads outside the pack (to " + real.string() + ")");
      continue;
    }
    const fs::path rel = path.lexically_relative(root);
    const std::string top = rel.begin()->string();
    // Asked of the resolved path, so a link to a folder counts as a folder.
    const bool folderEntry = fs::is_directory(real, ec);
    // Number of parts below the root: 1 for "pack.json", 2 for "sprites/a.svg".
    const auto depth = std::distance(rel.begin(), rel.end());
    if (depth == 1) {
      if (top == "pack.json" && !folderEntry) manifest = true;
      continue;  // templates/, sprites/, pack.json, and a read-me or licence beside them
    }
    if (top != "templates" && top != "sprites") continue;
    if (depth > 2 || folderEntry) {
      errors.push_back(file + ": " + top + "/ holds files only; folders inside it are not read");
      // Staying out of the folder gives one message for it instead of one for each file inside.
      if (folderEntry) it.disable_recursion_pending();
      continue;
    }
    const std::string want = top == "templates" ? ".json" : ".svg";
    // The comparison is case-sensitive. Files with other extensions raise no error and do not
    // count towards the byte total.
    if (path.extension() != want) continue;
    bytes += static_cast<std::size_t>(fs::file_size(real, ec));
    if (ec) ec.clear();
    // One running total for templates and sprites, tested before the file's content is read.
    if (bytes > limits.maxTotalBytes) {
      errors.push_back(out.folder + ": templates and sprites of more than " + std::to_string(limits.maxTotalBytes) +
                       " bytes together");
      break;
    }
    const std::string stem = path.stem().string();
    if (!isPlainName(stem, limits.maxName)) {
      errors.push_back(file + ": a file name must be a plain name of letters, digits, \" \", \"_\", \"-\" or \".\"");
      continue;
    }
    if (top == "templates") {
      nlohmann::json j;
      std::string err;
      if (!readJsonFile(real.string(), j, err, {limits.maxJsonBytes, limits.maxJsonDepth})) {
        errors.push_back(err);
        continue;
      }
      const std::size_t had = errors.size();
      checkTypes(file, j, "", limits, errors);
      // Only a template in which checkTypes() found nothing to refuse is kept, under its resolved
      // path.
      if (errors.size() == had) out.templateFiles.push_back(real.string());
    } else {
      std::string svg, err;
      if (!readBoundedFile(real.string(), limits.maxSvgBytes, svg, err)) {
        errors.push_back(err);
        continue;
      }
      const std::size_t had = errors.size();
      checkSvgSize(file, svg, limits, errors);
      if (errors.size() != had) continue;
      // The three containers share the stem as key and must stay in step: the name for checks, the
      // path and the text. The text is moved last, when nothing here needs it any more.
      out.names.sprites.insert(stem);
      out.spriteFiles[stem] = real.string();
      out.sprites[stem] = std::move(svg);
    }
  }
  // A failing iterator just ends the loop, so without this a half-listed pack could pass as
  // complete.
  if (ec) errors.push_back(out.folder + ": cannot be listed (" + ec.message() + ")");
  const std::string manifestFile = (root / "pack.json").string();
  // `manifest` is set only for a pack.json that the walk found to be no folder and to resolve
  // inside the pack, so one that links elsewhere is not opened.
  if (!manifest) errors.push_back(manifestFile + ": missing (every pack names itself there)");
  else readManifest(manifestFile, out, limits, errors);
  // Told only when nothing else went wrong, since an earlier message may already explain why no
  // template was kept.
  if (out.templateFiles.empty() && errors.size() == before) errors.push_back(out.folder + ": templates/ holds no template");
  std::sort(out.templateFiles.begin(), out.templateFiles.end());
  out.names.checkSprites = true;  // sounds are the game's own: a pack brings none
  return errors.size() == before;
}

}  // namespace sb
