// The things list builds its slots from the templates that carry a ThingInfo, and shows them a
// page at a time.
#include <functional>
#include <string>
#include <vector>

#include "sandbox/SandboxFixture.h"

#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "sandbox/DesktopControls.h"
#include "sandbox/ThingInfo.h"
#include "sandbox/ThingsCatalog.h"
#include "sandbox/createInstance.h"

namespace {

struct ThingsCatalogTest : sbtest::SandboxFixture {
  sb::Object& list = scene.createObject("ThingsList");
  sb::Object& proto = makeProto();
  sb::Object& label = scene.createObject("PageLabel", &list);
  sb::Object& prev = scene.createObject("PrevPage", &list);
  sb::Object& next = scene.createObject("NextPage", &list);

  sb::Object& makeProto() {
    sb::Object& p = scene.createObject("ThingSlot", &list);
    p.add<sb::RectTransform>();
    p.add<createInstance>();
    scene.createObject("Icon", &p).add<sb::UiImage>();
    scene.createObject("Caption", &p).add<sb::Label>();
    p.setActive(false);
    return p;
  }

  sb::Object& addItem(const std::string& name, const std::string& title, int order) {
    sb::Object& t = scene.createTemplate(name);
    auto& info = t.add<ThingInfo>();
    info.title = title;
    info.icon.name = name + ".svg";
    info.order = order;
    return t;
  }

  /// Opens the list with `perPage` slots a page, in one row.
  ThingsCatalog& open(int perPage, sb::Label* title = nullptr) {
    list.setActive(false);
    auto& c = list.add<ThingsCatalog>();
    c.titleLabel = title;
    c.slot = &proto;
    c.columns = perPage;
    c.rows = 1;
    c.firstSlot = {10, -10};
    c.step = {100, -100};
    c.pageLabel = &label.add<sb::Label>();
    c.prevButton = &prev;
    c.nextButton = &next;
    d.invList = &list;
    list.setActive(true);
    return c;
  }

  /// The names of the slots on show, in list order.
  std::vector<std::string> shown(const ThingsCatalog& c) {
    std::vector<std::string> out;
    for (const auto& e : c.entries())
      if (e->activeSelf()) out.push_back(e->name());
    return out;
  }
};

TEST_F(ThingsCatalogTest, SlotsFollowTheOrderAndCarryTheirItem) {
  addItem("bomb1", "Bomb", 500);
  sb::Object& crateTemplate = addItem("sandboxCrate", "Crate", 100);
  addItem("Stick", "Stick man", 200);
  addItem("axe", "Axe", 200);  // same order as Stick: the name breaks the tie
  scene.createTemplate("zombie1Real");  // no ThingInfo: not offered
  ThingsCatalog& c = open(9);

  ASSERT_EQ(c.entries().size(), 4u);
  EXPECT_EQ(shown(c), (std::vector<std::string>{"ThingSandboxCrate", "ThingStick", "ThingAxe", "ThingBomb1"}));
  sb::Object& crate = *c.entries()[0];
  EXPECT_EQ(crate.parent(), &list);
  EXPECT_EQ(crate.get<createInstance>()->realItem.get(), &crateTemplate);
  EXPECT_EQ(crate.findChild("Caption")->get<sb::Label>()->text, "Crate");
  EXPECT_EQ(crate.findChild("Icon")->get<sb::UiImage>()->sprite.name, "sandboxCrate.svg");
  EXPECT_EQ(c.entries()[1]->get<sb::RectTransform>()->anchoredPosition, (sb::Vec2{110, -10}));
  EXPECT_FALSE(proto.activeSelf());
  // Everything fits: no arrows, no page count.
  EXPECT_FALSE(prev.activeSelf());
  EXPECT_FALSE(next.activeSelf());
  EXPECT_EQ(label.get<sb::Label>()->text, "");
}

TEST_F(ThingsCatalogTest, PagesTurnBothWaysAndWrapRound) {
  for (int i = 0; i < 5; ++i) addItem("item" + std::to_string(i), "Item", i);
  ThingsCatalog& c = open(2);
  ASSERT_EQ(c.pageCount(), 3);
  EXPECT_TRUE(prev.activeSelf());
  EXPECT_TRUE(next.activeSelf());

  struct Step {
    void (ThingsCatalog::*turn)();
    std::vector<std::string> expected;
    const char* label;
  };
  const Step steps[] = {
      {&ThingsCatalog::OnClickNextPage, {"ThingItem2", "ThingItem3"}, "2 / 3"},
      {&ThingsCatalog::OnClickNextPage, {"ThingItem4"}, "3 / 3"},
      {&ThingsCatalog::OnClickNextPage, {"ThingItem0", "ThingItem1"}, "1 / 3"},
      {&ThingsCatalog::OnClickPrevPage, {"ThingItem4"}, "3 / 3"},
  };
  EXPECT_EQ(label.get<sb::Label>()->text, "1 / 3");
  for (const Step& s : steps) {
    (c.*s.turn)();
    EXPECT_EQ(shown(c), s.expected) << s.label;
    EXPECT_EQ(label.get<sb::Label>()->text, s.label);
  }
  // The last page's lone slot sits in the first place, not where it would on a full list.
  EXPECT_EQ(c.entries()[4]->get<sb::RectTransform>()->anchoredPosition, (sb::Vec2{10, -10}));
}

// A pack's items ("<pack>:<name>") follow the game's, each pack from a fresh page under its
// own heading; a search keeps the packs apart too. Without the game's catalog of packs (as here)
// the heading is the pack's id.
TEST_F(ThingsCatalogTest, EachPacksItemsStandOnPagesOfTheirOwnUnderItsName) {
  sb::Object& title = scene.createObject("Title", &list);
  title.add<sb::Label>().text = "All things";
  addItem("zoo:lion", "Lion", 2);
  addItem("zoo:ant", "Ant", 1);
  addItem("item1", "Item", 1);
  addItem("item0", "Item", 0);
  addItem("ark:crate", "Crate", 0);
  addItem("item2", "Item", 2);
  ThingsCatalog& c = open(2, title.get<sb::Label>());

  struct Page {
    std::vector<std::string> slots;
    const char* heading;
  };
  const Page pages[] = {
      {{"ThingItem0", "ThingItem1"}, "All things"},
      {{"ThingItem2"}, "All things"},
      {{"ThingArk:crate"}, "ark"},
      {{"ThingZoo:ant", "ThingZoo:lion"}, "zoo"},
  };
  ASSERT_EQ(c.pageCount(), 4);
  for (int i = 0; i < 4; ++i) {
    c.showPage(i);
    EXPECT_EQ(shown(c), pages[i].slots) << "page " << i;
    EXPECT_EQ(title.get<sb::Label>()->text, pages[i].heading) << "page " << i;
  }
  c.setQuery("a");  // Ant, Crate (and no game item): two packs, two pages
  EXPECT_EQ(c.pageCount(), 2);
  EXPECT_EQ(shown(c), std::vector<std::string>{"ThingArk:crate"});
  EXPECT_EQ(c.packOf(*c.entries()[3]), "ark");
  EXPECT_EQ(c.packOf(*c.entries()[0]), "");
}

TEST_F(ThingsCatalogTest, TheWheelTurnsPagesWhileTheListIsOpenAndZoomsOtherwise) {
  for (int i = 0; i < 4; ++i) addItem("item" + std::to_string(i), "Item", i);
  cam.add<DesktopControls>();
  ThingsCatalog& c = open(2);
  const float zoom = camera.halfHeight;

  input().wheel(-1);  // towards the player: the next page
  scene.frame(0.02f);
  EXPECT_EQ(c.page(), 1);
  EXPECT_EQ(camera.halfHeight, zoom);

  list.setActive(false);
  input().wheel(1);
  scene.frame(0.02f);
  EXPECT_EQ(c.page(), 1);
  EXPECT_NE(camera.halfHeight, zoom);
}

}  // namespace

namespace {

TEST(ThingsSearch, MatchesAnyCaseAnywhereAndAnEmptyQueryMatchesAll) {
  struct Case {
    const char* title;
    const char* query;
    bool match;
  };
  for (Case c : {Case{"Oil barrel", "BAR", true}, Case{"Oil barrel", "oil b", true}, Case{"TNT barrel", "tnt", true},
                 Case{"Pistol", "barrel", false}, Case{"Pistol", "", true}, Case{"Pistol", "   ", true},
                 Case{"Pistol", "pistols", false}})
    EXPECT_EQ(ThingsCatalog::titleMatches(c.title, c.query), c.match) << c.title << " / '" << c.query << "'";
}

struct ThingsSearchTest : ThingsCatalogTest {
  ThingsCatalog* catalog = nullptr;
  void SetUp() override {
    cam.transform().setPosition(sb::Vec3{0, 0, -10});
    for (auto [name, title] : {std::pair{"oilBure", "Oil barrel"}, std::pair{"pistol", "Pistol"},
                               std::pair{"tntBure", "TNT barrel"}})
      addItem(name, title, 0);
    catalog = &open(2);
    frames(1);
  }
  void type(std::initializer_list<sb::Key> keys) {
    for (sb::Key k : keys) {
      input().key(k, true);
      frames(1);
      input().key(k, false);
      frames(1);
    }
  }
  int shown() const {
    int n = 0;
    for (const auto& e : catalog->entries()) n += e->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(ThingsSearchTest, TypingNarrowsThePagesAndEnterSpawnsTheFirstMatch) {
  EXPECT_EQ(catalog->pageCount(), 2);
  type({sb::Key::B, sb::Key::A, sb::Key::R});
  EXPECT_EQ(catalog->query(), "bar");
  // A letter with Ctrl held is a command (Ctrl+S saves), never typed.
  input().key(sb::Key::Ctrl, true);
  type({sb::Key::S});
  input().key(sb::Key::Ctrl, false);
  EXPECT_EQ(catalog->query(), "bar");
  EXPECT_EQ(catalog->pageCount(), 1);
  EXPECT_EQ(shown(), 2);
  type({sb::Key::Backspace, sb::Key::Backspace, sb::Key::Backspace, sb::Key::P});
  ASSERT_EQ(catalog->matches().size(), 1u);
  EXPECT_EQ(catalog->matches().front()->name(), "ThingPistol");
  const std::size_t listed = d.globalList.size();
  type({sb::Key::Return});
  ASSERT_EQ(d.globalList.size(), listed + 1);
  EXPECT_EQ(d.globalList.back()->name(), "pistol(Clone)");
}

TEST_F(ThingsSearchTest, EnterOnAnEmptyQuerySpawnsNothingAndSystemTextCountsOnce) {
  const std::size_t listed = d.globalList.size();
  type({sb::Key::Return});
  EXPECT_EQ(d.globalList.size(), listed);
  // A desktop sends the key and its text together: one letter, not two.
  input().typeText("N");
  input().key(sb::Key::N, true);
  frames(1);
  input().key(sb::Key::N, false);
  frames(1);
  EXPECT_EQ(catalog->query(), "N");
  EXPECT_EQ(shown(), 1) << "TNT barrel only";
}

// Everything typed between two frames counts, in the order it came: a quick typist's keys,
// the system's text, and a held Backspace's repeats.
TEST_F(ThingsSearchTest, EveryKeyAndTextWithinAFrameCountsInOrder) {
  using sb::Key;
  auto press = [this](Key k) {
    input().key(k, true);
    input().key(k, false);
  };
  struct Case {
    const char* name;
    std::function<void()> feed;  // all within one frame
    const char* query;
  };
  const Case cases[] = {
      {"keys",
       [&] {
         for (Key k : {Key::S, Key::A, Key::W, Key::Backspace, Key::Backspace, Key::Backspace, Key::B, Key::E, Key::N,
                       Key::C, Key::H})
           press(k);
       },
       "bench"},
      {"text",
       [&] {
         input().typeText("saw");
         for (int i = 0; i < 3; ++i) press(Key::Backspace);
         input().typeText("bench");
       },
       "bench"},
      {"a key pressed twice", [&] { press(Key::O); press(Key::O); }, "oo"},
      {"a held Backspace repeats",
       [&] {
         input().typeText("pistol");
         input().key(Key::Backspace, true);
         for (int i = 0; i < 3; ++i) input().keyRepeat(Key::Backspace);
         input().key(Key::Backspace, false);
       },
       "pi"},
  };
  for (const Case& c : cases) {
    catalog->setQuery("");
    c.feed();
    frames(1);
    EXPECT_EQ(catalog->query(), c.query) << c.name;
  }

  // A held Backspace keeps deleting frame after frame.
  catalog->setQuery("");
  input().typeText("oil");
  frames(1);
  input().key(Key::Backspace, true);
  frames(1);
  input().keyRepeat(Key::Backspace);
  frames(1);
  EXPECT_EQ(catalog->query(), "o");

  // Enter spawns what the keys before it in the same frame found; a held Enter spawns once.
  input().key(Key::Backspace, false);
  catalog->setQuery("");
  const std::size_t listed = d.globalList.size();
  press(Key::P);
  input().key(Key::Return, true);
  input().keyRepeat(Key::Return);
  input().key(Key::Return, false);
  press(Key::O);
  frames(1);
  ASSERT_EQ(d.globalList.size(), listed + 1);
  EXPECT_EQ(d.globalList.back()->name(), "pistol(Clone)");
  EXPECT_EQ(catalog->query(), "po");
}

}  // namespace
