#pragma once
// Reading the headless runner's state dumps: objects by path, a component's fields, counts by
// name.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace sbtest {

/// A dump file as JSON; a missing or broken file fails the test and gives an empty object.
inline nlohmann::json readDump(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json out = nlohmann::json::parse(in, nullptr, false);
  if (!in.is_open() || out.is_discarded() || !out.is_object()) {
    ADD_FAILURE() << path << " is not a readable dump";
    return nlohmann::json::object();
  }
  return out;
}

/// The dump's objects by their path ("UI/SpawnButton").
inline std::map<std::string, nlohmann::json> objectsByPath(const nlohmann::json& dump) {
  std::map<std::string, nlohmann::json> out;
  for (const auto& e : dump.value("objects", nlohmann::json::array())) out[e["path"]] = e;
  return out;
}

/// The fields of an object's first component of this type, or nullptr.
inline const nlohmann::json* componentFields(const nlohmann::json& object, const std::string& type) {
  const auto components = object.find("components");
  if (components == object.end()) return nullptr;
  for (const auto& c : *components)
    if (c.value("type", "") == type && c.contains("fields")) return &c["fields"];
  return nullptr;
}

/// How many objects in the dump have this name.
inline int countNamed(const nlohmann::json& dump, const std::string& name) {
  int n = 0;
  for (const auto& e : dump.value("objects", nlohmann::json::array())) n += e["name"] == name ? 1 : 0;
  return n;
}

}  // namespace sbtest
