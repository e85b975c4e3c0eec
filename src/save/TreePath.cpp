/*
 * Turns an object's place in a tree into a text path of child names and back, and uses the same
 * numbering of same-named siblings to pair a live tree with its template. Writing a segment counts
 * the earlier siblings of that name and reading one skips that many, so the two must keep counting
 * alike or a path would lead to a different sibling. The count is worked out afresh from the
 * current child order on each call.
 */
#include "save/TreePath.h"

#include <charconv>

#include "platform/core/Object.h"

namespace save {
namespace {

// Which of the same-named children of o's parent o is (0 for the first).
int occurrence(const sb::Object& o) {
  const sb::Object* parent = o.parent();
  if (!parent) return 0;
  int k = 0;
  for (int i = 0; i < parent->childCount(); ++i) {
    const sb::Object* c = parent->child(i);
    if (c == &o) return k;
    if (c->name() == o.name()) ++k;
  }
  return k;
}

// The k-th child of parent named `name`, or nullptr.
sb::Object* nthNamed(const sb::Object& parent, std::string_view name, int k) {
  for (int i = 0; i < parent.childCount(); ++i) {
    sb::Object* c = parent.child(i);
    // The name test comes first, so k drops only on a match: with k = 1 the first match lowers it
    // to 0 and the second is returned.
    if (c->name() == name && k-- == 0) return c;
  }
  return nullptr;
}

// Splits "name[k]" into name and k; a segment without a well-formed suffix is a plain name.
void splitSegment(std::string_view seg, std::string_view& name, int& k) {
  name = seg;
  k = 0;
  if (seg.size() < 3 || seg.back() != ']') return;
  const std::size_t open = seg.rfind('[');
  if (open == std::string_view::npos || open == 0) return;
  int value = 0;
  const char* first = seg.data() + open + 1;
  const char* last = seg.data() + seg.size() - 1;
  auto [end, ec] = std::from_chars(first, last, value);
  // "Medal[2]" gives "Medal" and 2, while "Medal[0]" and "Medal[2x]" stay whole names;
  // childSegment writes no suffix for 0.
  if (ec != std::errc() || end != last || value <= 0) return;
  name = seg.substr(0, open);
  k = value;
}

void matchChildren(const sb::Object& live, const sb::Object& original, const std::string& path, TreeMatch& out) {
  for (int i = 0; i < original.childCount(); ++i) {
    const sb::Object* o = original.child(i);
    const std::string childPath = path.empty() ? childSegment(*o) : path + "/" + childSegment(*o);
    const sb::Object* l = nthNamed(live, o->name(), occurrence(*o));
    // There is no descent from here, so one entry in gone stands for the whole lost subtree.
    if (!l || l->destroyPending()) {
      out.gone.push_back(childPath);
      continue;
    }
    out.pairs.push_back({l, o, childPath});
    matchChildren(*l, *o, childPath, out);
  }
}

}  // namespace

std::string childSegment(const sb::Object& child) {
  const int k = occurrence(child);
  return k == 0 ? child.name() : child.name() + "[" + std::to_string(k) + "]";
}

std::string pathBelow(const sb::Object& root, const sb::Object& o) {
  std::string path;
  for (const sb::Object* at = &o; at && at != &root; at = at->parent())
    path = path.empty() ? childSegment(*at) : childSegment(*at) + "/" + path;
  return path;
}

sb::Object* findByPath(const sb::Object& root, const std::string& path) {
  sb::Object* at = const_cast<sb::Object*>(&root);
  std::size_t start = 0;
  while (at && start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string_view name;
    int k = 0;
    splitSegment(std::string_view(path).substr(start, slash - start), name, k);
    at = nthNamed(*at, name, k);
    start = slash + 1;
  }
  return at;
}

TreeMatch matchTree(const sb::Object& liveRoot, const sb::Object& templateRoot) {
  TreeMatch out;
  // The roots are paired without comparing names, so a copy named differently from its template
  // still matches.
  out.pairs.push_back({&liveRoot, &templateRoot, ""});
  matchChildren(liveRoot, templateRoot, "", out);
  return out;
}

}  // namespace save
