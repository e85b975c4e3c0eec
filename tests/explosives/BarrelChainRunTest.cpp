#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "explosives/ExplosiveComponents.h"

namespace {

namespace fs = std::filesystem;

// A content folder made of the shipped templates, sprites and sounds with the barrel-chain
// scene as its only scene; removed afterwards unless SB_KEEP_CHAIN is set (to look at the
// screenshots).
struct ChainContent {
  fs::path dir;
  ChainContent() {
    std::string pattern = (fs::temp_directory_path() / "sbchain-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    const fs::path content(STICKBOX_CONTENT_DIR);
    for (const char* part : {"templates", "sprites", "sounds", "layers.json"}) fs::create_symlink(content / part, dir / part);
    fs::copy(fs::path(__FILE__).parent_path() / "barrel_chain" / "scenes", dir / "scenes");
  }
  ~ChainContent() {
    std::error_code ec;
    if (std::getenv("SB_KEEP_CHAIN")) std::fprintf(stderr, "kept %s\n", dir.c_str());
    else if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

const nlohmann::json* component(const nlohmann::json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// The shipped barrel-chain script run headless: all three barrels go, one after another, and
// the ragdoll beside the last one dies.
TEST(BarrelChainRunTest, ScriptedChainSetsOffEveryBarrel) {
  ASSERT_TRUE(fs::exists(fs::path(STICKBOX_CONTENT_DIR) / "scripts" / "barrel_chain.txt"));
  explosives::registerExplosiveComponents();
  ChainContent content;
  ASSERT_FALSE(content.dir.empty());
  // The script's screenshots go to the working folder.
  const fs::path cwd = fs::current_path();
  fs::current_path(content.dir);
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = 150;
  o.contentDir = content.dir.string();
  o.script = (fs::path(STICKBOX_CONTENT_DIR) / "scripts" / "barrel_chain.txt").string();
  o.screenshot = (content.dir / "end.png").string();
  o.dump = (content.dir / "state.json").string();
  o.dataDir = (content.dir / "data").string();
  const int code = app::App(std::chrono::steady_clock::now()).run(o);
  fs::current_path(cwd);
  ASSERT_EQ(code, 0);
  for (const char* shot : {"barrel_chain_first.png", "barrel_chain_third.png", "end.png"})
    EXPECT_TRUE(fs::exists(content.dir / shot)) << shot;

  std::ifstream in(o.dump);
  const auto dump = nlohmann::json::parse(in);
  std::map<std::string, int> named;
  std::map<std::string, const nlohmann::json*> byPath;
  for (const auto& e : dump["objects"]) {
    ++named[e["name"].get<std::string>()];
    byPath[e["path"].get<std::string>()] = &e;
  }
  EXPECT_EQ(named["oilBure(Clone)"], 0);
  EXPECT_EQ(named["fuel(Clone)"], 0);
  ASSERT_TRUE(byPath.count("Stick(Clone)"));
  const auto& ragdoll = (*component(*byPath["Stick(Clone)"], "stick"))["fields"];
  EXPECT_EQ(ragdoll["stay"], false);
  EXPECT_EQ(ragdoll["health"], 0);
}

}  // namespace
