#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sb {
class Object;
class Scene;
}  // namespace sb

namespace save {

struct ParsedItemData;

/// One saved item, read and checked in full before anything is spawned: a damaged item (a
/// wrong type, a number out of range, a field that does not fit) is refused whole, so physics
/// and components never see its values.
class ParsedItem {
 public:
  ParsedItem();
  ~ParsedItem();
  ParsedItem(ParsedItem&&) noexcept;
  ParsedItem& operator=(ParsedItem&&) noexcept;

  /// Reads `item` against the scene's templates. False, with `error` naming the part that was
  /// wrong, when the item cannot be loaded; `notes` gets what is left out of an item that can
  /// (state for an object or component the template no longer has).
  bool read(const nlohmann::json& item, const std::vector<sb::Object*>& templates, std::string& error,
            std::vector<std::string>& notes);
  /// The template's name.
  const std::string& templateName() const;
  /// After a read that failed: whether it failed only because the scene has no such template.
  bool templateMissing() const;
  /// The bodies spawning it makes (its template's).
  std::size_t bodies() const;

  /// Spawns the item and puts the saved state on it (its bodies posed, its joints made from the
  /// template's own layout first, so their limits mean what they meant); returns the root, or
  /// nullptr when the template could not be spawned.
  sb::Object* spawn(sb::Scene& scene) const;

 private:
  std::unique_ptr<ParsedItemData> d_;
};

}  // namespace save
