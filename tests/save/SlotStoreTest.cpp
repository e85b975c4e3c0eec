// Slots on disk: written, listed newest first with their pictures, read back; names that are
// not plain names are refused, and a damaged slot is listed with what is wrong with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TempDir.h"
#include "save/SaveFormat.h"
#include "save/SlotStore.h"
#include "save/Thumbnail.h"

namespace {

// Builds the smallest document the tests need: the current format name and version, and `items`
// entries with empty object lists. The number of items is what tells one test document from
// another, so sceneDoc(2) and sceneDoc(3) never compare equal.
nlohmann::json sceneDoc(int items) {
  nlohmann::json doc = {{"format", save::kFormatName}, {"version", save::kFormatVersion}, {"items", nlohmann::json::array()}};
  for (int i = 0; i < items; ++i) doc["items"].push_back({{"template", "sandboxCrate"}, {"objects", nlohmann::json::array()}});
  return doc;
}

// Draws squares of 8 pixels by clearing only the first of a pixel's four bytes. At x = 8, y = 0
// the sum 1 + 0 is odd, so byte 32 becomes 0. The fourth byte stays 255 everywhere, so a
// comparison does not hang on it.
sb::Image checkerFrame(int w, int h) {
  sb::Image f{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x / 8 + y / 8) % 2) f.rgba[static_cast<std::size_t>((y * w + x) * 4)] = 0;
  return f;
}

TEST(SlotStore, WritesListsAndReadsSlotsWithTheirPictureAndTime) {
  sbtest::TempDir dir;
  const save::SlotStore store(dir.file("saves"));
  const sb::Image picture = save::makeThumbnail(checkerFrame(1280, 720));
  EXPECT_EQ(picture.width, save::kThumbnailWidth);
  EXPECT_EQ(picture.height, save::kThumbnailHeight);
  std::string error;
  // slotText takes the time as an argument, so 1000 and 2000 fix the order of the list without
  // waiting on the clock.
  ASSERT_TRUE(store.writeText("older", save::SlotStore::slotText(sceneDoc(1), picture, 1000), error)) << error;
  ASSERT_TRUE(store.writeText("newer", save::SlotStore::slotText(sceneDoc(2), sb::Image{}, 2000), error)) << error;

  const std::vector<save::SlotInfo> slots = store.list();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].name, "newer");
  EXPECT_EQ(slots[1].name, "older");
  EXPECT_EQ(slots[1].savedAt, 1000);
  EXPECT_EQ(slots[1].thumbnail.rgba, picture.rgba) << "the picture comes back as it was written (alpha aside)";
  // "newer" was written with an empty image, so a slot without a picture must still be listed,
  // with width 0.
  EXPECT_EQ(slots[0].thumbnail.width, 0);

  save::SlotData data;
  ASSERT_TRUE(store.read("newer", data, error)) << error;
  EXPECT_EQ(data.scene, sceneDoc(2)) << "the slot's own part is not handed on as scene";
  // Writing again replaces the slot and leaves no temporary file behind.
  // A full frame handed in is kept as a thumbnail.
  ASSERT_TRUE(store.write("newer", sceneDoc(3), checkerFrame(1280, 720), error)) << error;
  ASSERT_TRUE(store.read("newer", data, error));
  EXPECT_EQ(data.scene["items"].size(), 3u);
  // write() was given the full 1280 by 720 frame, yet the bytes match `picture`, which
  // makeThumbnail made from the same frame.
  EXPECT_EQ(data.thumbnail.rgba, picture.rgba);
  EXPECT_FALSE(std::filesystem::exists(store.pathOf("newer") + ".tmp"));
}

TEST(SlotStore, RefusesNamesThatAreNotPlainNames) {
  sbtest::TempDir dir;
  const save::SlotStore store(dir.file("saves"));
  for (const char* bad : {"", "../escape", "a/b", "..", "name.json", "with space", "x\\y",
                          "a-very-long-name-that-goes-on-and-on-past-forty"}) {
    std::string error;
    EXPECT_FALSE(store.write(bad, sceneDoc(0), {}, error)) << bad;
    EXPECT_NE(error.find("not a slot name"), std::string::npos) << bad;
  }
  // Looks at the folder above "saves": "../escape" would land there, and a refused write may not
  // even create the "saves" folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  std::string error;
  EXPECT_FALSE(save::SlotStore("").write("ok", sceneDoc(0), {}, error));
}

TEST(SlotStore, DamagedSlotsAreListedWithTheirProblem) {
  sbtest::TempDir dir;
  const save::SlotStore store(dir.file("saves"));
  std::string error;
  // Written through the store before the raw files below, because an ofstream does not create a
  // missing folder.
  ASSERT_TRUE(store.write("good", sceneDoc(1), {}, error));
  const std::string full = save::SlotStore::slotText(sceneDoc(4), {}, 5);
  struct Case {
    const char* slot;
    std::string text;
    const char* problem;
  };
  // "truncated" and "empty" fail while the JSON is parsed. "future" and "stranger" are sound JSON
  // and fail on what they say, or do not say, about format and version.
  const Case cases[] = {
      {"truncated", full.substr(0, full.size() / 2), "syntax error"},
      {"future", R"({"format": "stickbox-scene", "version": 2, "items": []})", "version 2"},
      {"stranger", R"({"settings": 1})", "not a scene save"},
      {"empty", "", "syntax error"},
  };
  // The stream is a temporary, closed at the end of its statement, so the text is on disk before
  // list() reads it.
  for (const Case& c : cases) std::ofstream(store.pathOf(c.slot)) << c.text;
  for (const save::SlotInfo& s : store.list()) {
    if (s.name == "good") {
      EXPECT_EQ(s.problem, "");
      continue;
    }
    for (const Case& c : cases)
      if (s.name == c.slot) {
        EXPECT_NE(s.problem.find(c.problem), std::string::npos) << s.name << ": " << s.problem;
      }
    save::SlotData data;
    // A slot that list() reports with a problem must also be refused by read().
    EXPECT_FALSE(store.read(s.name, data, error)) << s.name;
  }
}

}  // namespace
