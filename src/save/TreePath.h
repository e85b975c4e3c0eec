#pragma once
#include <string>
#include <vector>

namespace sb {
class Object;
}

namespace save {

/// Objects inside a spawned item are named by their path of child names from the item's root
/// ("" the root itself, "Torso/Medal" below it); the k-th of several same-named siblings
/// (counting from 0) is written "name[k]" for k > 0. Names survive content edits that add or
/// reorder children, where child numbers would not.
std::string childSegment(const sb::Object& child);
/// The path of `o` below `root` ("" for the root; `o` must lie inside root's tree).
std::string pathBelow(const sb::Object& root, const sb::Object& o);
/// The object at `path` below root, or nullptr when there is none.
sb::Object* findByPath(const sb::Object& root, const std::string& path);

/// Pairs the objects of a spawned copy with those of its template, by name (and place among
/// same-named siblings). Objects made while the game ran (a frozen mark) have no template
/// counterpart and are left out; template objects the copy lost are listed in `gone`.
struct TreeMatch {
  struct Pair {
    const sb::Object* live;
    const sb::Object* original;
    std::string path;
  };
  std::vector<Pair> pairs;  // root first, parents before children
  std::vector<std::string> gone;
};
TreeMatch matchTree(const sb::Object& liveRoot, const sb::Object& templateRoot);

}  // namespace save
