// Item packs: the file checks a pack folder passes before any of it is built, and the names a
// pack's templates are built under.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TestComponents.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "platform/content/AssetNames.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentPack.h"

using namespace sb;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Missing folders are made and an existing file is replaced, so a case can either spoil a good
// file or add a new one. Binary mode keeps the byte count equal to the text's length, which the
// size limits depend on.
void write(const std::string& pack, const std::string& relative, const std::string& text) {
  const fs::path p = fs::path(pack) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A valid sprite of a little over 100 bytes, far below the limits, so cases can pad it with spaces
// to an exact kind of excess without making it bad SVG.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64"><rect width="64" height="64"/></svg>)";

struct PackFolderTest : ::testing::Test {
  sbtest::TempDir dir;
  PackLimits limits;

  // The limits are small so that a few short files can cross them, and they leave room for the
  // good pack, which has four files.
  PackFolderTest() {
    limits.maxEntries = 12;
    limits.maxJsonBytes = 2000;
    limits.maxSvgBytes = 2000;
    limits.maxTotalBytes = 5000;
  }
  /// A good pack "toys" below `root`; returns its folder.
  std::string makePack(const std::string& root) {
    // The folder is called "toys" while the shown name is "Toy box", so a test can tell which of
    // the two became the id.
    dir.write(root + "/toys/pack.json", R"({"name": "Toy box", "format": 1})");
    dir.write(root + "/toys/templates/box.json", R"({"name": "box"})");
    dir.write(root + "/toys/sprites/box.svg", kSvg);
    dir.write(root + "/toys/README.md", "a read-me beside the pack is passed over");
    return dir.file(root + "/toys");
  }
};

TEST_F(PackFolderTest, AGoodPackIsReadWhole) {
  const std::string pack = makePack("packs");
  ContentPack p;
  std::vector<std::string> errors;
  ASSERT_TRUE(PackFolder::read(pack, p, errors, limits)) << ::testing::PrintToString(errors);
  EXPECT_EQ(p.id, "toys");
  EXPECT_EQ(p.title, "Toy box");
  // The reader gives resolved paths, so the expected path is resolved too; the two would differ if
  // the temporary folder were reached through a link.
  EXPECT_EQ(p.templateFiles, std::vector<std::string>{fs::canonical(pack + "/templates/box.json").string()});
  EXPECT_EQ(p.sprites.count("box"), 1u);
  EXPECT_EQ(p.names.sprites.count("box"), 1u);
  // The pack's id and a colon go before the name. Plain names may not contain a colon, so such a
  // name can't be mistaken for one of the game's.
  EXPECT_EQ(p.qualified("box"), "toys:box");
}

// Each way a pack can be wrong is reported naming the file (and the field where there is one),
// and the pack is refused.
TEST_F(PackFolderTest, EachFaultIsNamedAndRefusesThePack) {
  // The link targets really exist and hold good content, so those cases can fail only because of
  // where the links lead, not because a file is missing or unreadable.
  const std::string outside = dir.write("elsewhere/secret.json", R"({"name": "secret"})");
  dir.write("elsewhere/sprites/box.svg", kSvg);
  // Forty levels pass the limit of 32 for packs but would stay below the loader's own limit of 64,
  // so this shows that the stricter one is used here.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // Each case spoils a good pack in one way through make, and fragments lists the pieces of text
  // that its error must contain.
  struct Case {
    const char* what;
    std::function<void(const std::string& pack)> make;
    std::vector<std::string> fragments;
  };
  const std::vector<Case> cases = {
      {"bad JSON", [&](const std::string& pack) { write(pack, "templates/box.json", R"({"name": )"); }, {"box.json", "malformed JSON"}},
      {"nested too deep", [&](const std::string& pack) { write(pack, "templates/box.json", deep); }, {"box.json", "nested more than 32"}},
      {"a large template", [&](const std::string& pack) { write(pack, "templates/box.json", std::string(3000, ' ') + "{}"); },
       {"box.json", "more than the 2000"}},
      {"a large sprite", [&](const std::string& pack) { write(pack, "sprites/box.svg", kSvg + std::string(3000, ' ')); },
       {"box.svg", "more than the 2000"}},
      {"a huge raster", [&](const std::string& pack) { write(pack, "sprites/box.svg", R"(<svg width="64" height="90000"></svg>)"); },
       {"box.svg", "height", "at most 2048"}},
      {"a huge view box", [&](const std::string& pack) { write(pack, "sprites/box.svg", R"(<svg viewBox="0 0 1e6 64"></svg>)"); },
       {"box.svg", "viewBox width"}},
      {"no size", [&](const std::string& pack) { write(pack, "sprites/box.svg", R"(<svg><rect/></svg>)"); }, {"box.svg", "viewBox"}},
      {"a link out of the pack",
       [&](const std::string& pack) { fs::create_symlink(outside, pack + "/templates/secret.json"); }, {"secret.json", "leads outside the pack"}},
      {"a linked folder out of the pack",
       [&](const std::string& pack) {
         // The good folder has to go first, because a link can't be made under a name that is
         // already taken.
         fs::remove_all(pack + "/sprites");
         fs::create_directory_symlink(dir.file("elsewhere/sprites"), pack + "/sprites");
       },
       {"sprites", "leads outside the pack"}},
      {"a file name that is no plain name", [&](const std::string& pack) { write(pack, "templates/a$b.json", "{}"); },
       {"a$b.json", "plain name"}},
      {"a folder inside templates", [&](const std::string& pack) { write(pack, "templates/more/x.json", "{}"); },
       {"more", "folders inside it are not read"}},
      {"too many files",
       [&](const std::string& pack) {
         // These files lie in a folder that is neither templates nor sprites, which shows that
         // everything in the pack counts. Twelve of them and the four of the good pack make 16,
         // over the limit of 12.
         for (int i = 0; i < 12; ++i) write(pack, "extra/" + std::to_string(i) + ".txt", "");
       },
       {"more than 12 files"}},
      {"too much together",
       [&](const std::string& pack) {
         // Each sprite is about 1,620 bytes and so passes the single limit of 2,000, but four of
         // them come to about 6,480, over the 5,000 allowed together. The number of files stays
         // below 12, so that limit isn't the one being met.
         for (int i = 0; i < 4; ++i) write(pack, "sprites/s" + std::to_string(i) + ".svg", kSvg + std::string(1500, ' '));
       },
       {"more than 5000 bytes together"}},
      {"no pack.json", [&](const std::string& pack) { fs::remove(pack + "/pack.json"); }, {"pack.json", "missing"}},
      {"a long shown name",
       [&](const std::string& pack) { write(pack, "pack.json", R"({"name": "A very long name for one pack", "format": 1})"); },
       {"pack.json", "name:", "1 to 20 letters"}},
      {"another format", [&](const std::string& pack) { write(pack, "pack.json", R"({"name": "Toys", "format": 2})"); },
       {"pack.json", "format:", "format 1"}},
      {"an unknown key", [&](const std::string& pack) { write(pack, "pack.json", R"({"name": "Toys", "format": 1, "run": "x"})"); },
       {"pack.json", "unknown key \"run\""}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a root folder of its own, so damage from one can't reach the next, while the
    // pack folder is still called "toys".
    const std::string pack = makePack("case" + std::to_string(n++));
    c.make(pack);
    ContentPack p;
    std::vector<std::string> errors;
    EXPECT_FALSE(PackFolder::read(pack, p, errors, limits));
    // All fragments must occur in one and the same error. Spread over several errors they would
    // not show that the message names both the file and its fault. Other errors may stand beside
    // it.
    const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return std::all_of(c.fragments.begin(), c.fragments.end(), [&](const std::string& f) { return e.find(f) != e.npos; });
    });
    EXPECT_TRUE(named) << ::testing::PrintToString(errors);
  }
}

// The packs are made as b and then a, but expected as a and then b, so the list is sorted and
// doesn't depend on the order of the file system. Neither folder has a pack.json directly inside,
// so listing doesn't judge what a folder holds. A missing folder gives an empty list.
TEST_F(PackFolderTest, EverySubFolderIsAPackButHiddenOnes) {
  makePack("packs/b");
  makePack("packs/a");
  dir.write("packs/.git/HEAD", "");
  dir.write("packs/notes.txt", "");
  EXPECT_EQ(PackFolder::list(dir.file("packs")), (std::vector<std::string>{dir.file("packs/a"), dir.file("packs/b")}));
  EXPECT_TRUE(PackFolder::list(dir.file("none")).empty());
}

// A single dot inside a name is fine, as in "v1.2-b", but two dots in a row are refused anywhere,
// even in "a..b", and so is a dot at the start. The colon is refused because it parts a pack's id
// from the name.
TEST(PackNames, PlainNamesOnly) {
  for (const char* good : {"box", "prop_crate", "Beach ball", "v1.2-b"}) EXPECT_TRUE(PackFolder::isPlainName(good, 48)) << good;
  for (const char* bad : {"", "../box", "a/b", "a\\b", "/abs", "..", "a..b", ".hidden", "toys:box", "C:box", " lead"})
    EXPECT_FALSE(PackFolder::isPlainName(bad, 48)) << bad;
}

// A pack's template and sprites are known by the pack's name; its own names win inside it, the
// game's are still reachable, and nothing of the game's is replaced.
struct PackScopeTest : ::testing::Test {
  // The comma expression registers the types while the first member is set up, ahead of the
  // constructor body, which already loads a template with a Part.
  bool registered = (sbtest::registerTestComponents(), true);
  Scene scene{"test"};
  sbtest::LogCapture log;
  // Both name lists are declared before the loader, which is handed a pointer to game, so they are
  // destroyed after it.
  AssetNames game, own;
  ContentLoader loader{scene};

  PackScopeTest() {
    game.checkSprites = game.checkClips = true;
    game.sprites = {"crate", "wheel"};
    game.clips = {"hit"};
    // Both lists have a sprite "crate", which makes the clash these tests are about. Only the game
    // has "wheel" and "hit", so inside the pack those can be found only by falling back to the
    // game's names.
    own.checkSprites = true;
    own.sprites = {"crate"};
    loader.checkAssets(&game);
    loader.addTemplate("game/crate.json", R"({"name": "crate", "components": [{"type": "Part", "fields": {"sprite": "crate"}}]})");
  }
  // Each call spawns a new copy and returns the Part on its root. The template must exist and have
  // a Part there, since the pointers are used unchecked.
  sbtest::Part& part(const char* templ) { return *scene.spawn(loader.findTemplate(templ))->get<sbtest::Part>(); }
};

TEST_F(PackScopeTest, OwnNamesFirstThenTheGamesAndNothingShadowed) {
  // The scope is passed with each file and not set on the loader, so the game's template from the
  // constructor and the pack's templates can share one loader.
  const NameScope scope{"toys:", &own};
  loader.addTemplate("toys/crate.json", R"({"name": "crate", "components": [{"type": "Part", "fields":
      {"sprite": "crate", "frames": ["wheel", "crate"], "sound": "hit", "target": "@crate"}}]})", &scope);
  loader.addTemplate("toys/cart.json", R"({"name": "cart", "components": [{"type": "Part", "fields": {"target": "@crate"}}]})",
                     &scope);
  ASSERT_TRUE(loader.finish()) << ::testing::PrintToString(loader.errors());
  // The game's crate was loaded without a scope and keeps its own sprite, even though the pack
  // brings a template and a sprite of the same name.
  EXPECT_EQ(part("crate").sprite.name, "crate");
  const sbtest::Part& toy = part("toys:crate");
  EXPECT_EQ(toy.sprite.name, "toys:crate");
  EXPECT_EQ(toy.frames[0].name, "wheel");
  EXPECT_EQ(toy.frames[1].name, "toys:crate");
  EXPECT_EQ(toy.sound.name, "hit");
  // Inside the pack "@crate" means the pack's crate, although the game's template of that name was
  // added first.
  EXPECT_EQ(part("toys:cart").target.get(), loader.findTemplate("toys:crate"));
}

// One template for each kind of name: a relative path, an absolute path, a reference into another
// pack and a path as the template's own name. The four are loaded together, so one refusal must
// not hide the next.
TEST_F(PackScopeTest, PathsAndOtherPacksNamesAreRefusedWithTheirField) {
  const NameScope scope{"toys:", &own};
  loader.addTemplate("toys/a.json", R"({"name": "a", "components": [{"type": "Part", "fields": {"sprite": "../sprites/crate"}}]})",
                     &scope);
  loader.addTemplate("toys/b.json", R"({"name": "b", "components": [{"type": "Part", "fields": {"sound": "/etc/hit"}}]})",
                     &scope);
  loader.addTemplate("toys/c.json", R"({"name": "c", "components": [{"type": "Part", "fields": {"target": "@other:x"}}]})",
                     &scope);
  loader.addTemplate("toys/d.json", R"({"name": "../d"})", &scope);
  EXPECT_FALSE(loader.finish());
  EXPECT_TRUE(log.has({"toys/a.json", "toys:a", "Part.sprite", "not a plain name"}));
  EXPECT_TRUE(log.has({"toys/b.json", "Part.sound", "not a plain name"}));
  EXPECT_TRUE(log.has({"toys/c.json", "Part.target", "names no template"}));
  EXPECT_TRUE(log.has({"toys/d.json", "name:", "plain name"}));
  // The bad sprite costs only that field: the template is still built, under its qualified name
  // and with an empty sprite.
  EXPECT_EQ(part("toys:a").sprite.name, "");
}

}  // namespace
