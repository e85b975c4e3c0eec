// The sprite library: rasterising per size bucket, reuse across frames and zooms, runtime
// pictures, the game's own sprite files, and sprites from outside drawn within bounds.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <vector>

#include "platform/render/RenderFixture.h"
#include "common/HostileSvg.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "platform/render/detail/BoundedRaster.h"
#include "platform/render/detail/RasterCache.h"
#include "platform/render/detail/SpriteLibraryImpl.h"

namespace sbtest {
namespace {

TEST(SpriteBuckets, PowersOfTwoWithinLimits) {
  const struct {
    float pixels;
    int bucket;
  } cases[] = {{0, 16}, {1, 16}, {16, 16}, {16.5f, 32}, {100, 128}, {128, 128}, {129, 256}, {2048, 2048}, {1e6f, 2048}};
  for (const auto& c : cases) EXPECT_EQ(sb::SpriteLibrary::bucketFor(c.pixels), c.bucket) << c.pixels;
}

TEST_F(RenderTest, ZoomRasterisesOnlyWhenASpriteCrossesABucket) {
  sprite("red", {0, 0}, "Default", 0, {1, 1});
  camera->halfHeight = 5;  // 1 unit = 24 pixels: bucket 32
  frame();
  EXPECT_EQ(sprites->rasterCount(), 1);
  for (int i = 0; i < 5; ++i) frame();
  camera->halfHeight = 4.5f;  // 26.7 pixels: still bucket 32
  frame();
  EXPECT_EQ(sprites->rasterCount(), 1);
  camera->halfHeight = 2;  // 60 pixels: bucket 64
  frame();
  EXPECT_EQ(sprites->rasterCount(), 2);
  camera->halfHeight = 5;  // back: the bucket 32 texture is still held
  frame();
  EXPECT_EQ(sprites->rasterCount(), 2);
  EXPECT_EQ(sprites->textureCount(), 2);
}

TEST_F(RenderTest, UndrawnTexturesAreLetGo) {
  auto& s = sprite("red", {0, 0});
  frame();
  EXPECT_EQ(sprites->textureCount(), 1);
  s.setEnabled(false);
  for (int i = 0; i <= sb::SpriteLibrary::kKeepFrames + 1; ++i) frame();
  EXPECT_EQ(sprites->textureCount(), 0);
  s.setEnabled(true);
  frame();
  EXPECT_TRUE(at({0, 0}).near(kRed));
}

TEST_F(RenderTest, ResizingAHeadlessWindowKeepsSpritesDrawing) {
  sprite("red", {0, 0});
  frame();
  window->setHeadlessSize(200, 100);  // a new software renderer: old textures went with the old
  frame();
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});
}

TEST_F(RenderTest, RegisteredPictureDrawsAsASprite) {
  // 2 x 1 picture: blue on the left, yellow on the right.
  sb::Image img;
  img.width = 2;
  img.height = 1;
  img.rgba = {0, 0, 255, 255, 255, 255, 0, 255};
  ASSERT_TRUE(sprites->registerImage("promo", img));
  EXPECT_TRUE(sprites->has("promo"));
  sprite("promo", {0, 0}, "Default", 0, {4, 2});
  frame();
  EXPECT_TRUE(at({-1, 0}).near(kBlue, 40)) << at({-1, 0});
  EXPECT_TRUE(at({1, 0}).near({255, 255, 0}, 40)) << at({1, 0});
  sprites->remove("promo");
  EXPECT_FALSE(sprites->has("promo"));
}

TEST_F(RenderTest, BadRuntimePicturesAreRefused) {
  sbtest::LogCapture log;
  sb::Image tooWide;
  tooWide.width = sb::SpriteLibrary::kMaxRuntimeSide + 1;
  tooWide.height = 1;
  tooWide.rgba.assign(static_cast<std::size_t>(tooWide.width) * 4, 255);
  sb::Image short_;
  short_.width = 4;
  short_.height = 4;
  short_.rgba.assign(10, 255);
  const sb::Image empty;
  for (const sb::Image* img : std::vector<const sb::Image*>{&tooWide, &short_, &empty}) EXPECT_FALSE(sprites->registerImage("bad", *img));
  EXPECT_FALSE(sprites->has("bad"));
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(RenderTest, FolderLoadingNamesSpritesByFileStem) {
  sbtest::TempDir dir;
  sbtest::writeFile(dir.file("crate.svg"), solidSvg("#00ff00"));
  sbtest::writeFile(dir.file("notes.txt"), "not a sprite");
  EXPECT_EQ(sprites->loadFolder(dir.path()), 1);
  EXPECT_TRUE(sprites->has("crate"));
  EXPECT_FALSE(sprites->has("notes"));
  sbtest::LogCapture log;
  EXPECT_EQ(sprites->loadFolder(dir.file("missing")), 0);
  EXPECT_TRUE(log.has({"missing"}));
}

// Every sprite the game ships rasterises: a broken file would draw magenta in the game.
TEST_F(RenderTest, ContentSpritesAllDraw) {
  const std::string folder = std::string(STICKBOX_CONTENT_DIR) + "/sprites";
  sbtest::LogCapture log;
  sb::SpriteLibrary& lib = *sprites;
  const int count = lib.loadFolder(folder);
  ASSERT_GE(count, 8);
  for (const char* name : {"ground", "crate", "ball", "plank", "weight", "sky", "button", "plus"})
    EXPECT_TRUE(lib.has(name)) << name;
  int i = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".svg") continue;
    // All on one spot: the folder grows with every item, and off-screen sprites are not drawn.
    auto& s = sprite(e.path().stem().string(), {0, 0}, "Default", 0, {1.5f, 1.5f});
    (void)s;
    ++i;
  }
  frame();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(renderer->drawnLastFrame(), i);
}

// A sprite from outside the game is drawn in a process of its own, and comes back as the very
// picture drawn in the game's, pixel for pixel: some of the game's own sprites (wide, tall,
// see-through, gradients; a process each is slow under the sanitizers) at two sizes.
TEST(OutsideSprites, DrawApartAsTheyWouldInTheGame) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(std::string(STICKBOX_CONTENT_DIR) + "/sprites"))
    if (e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int compared = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i % 20 != 0 && files[i].filename() != "ground.svg") continue;
    std::ifstream in(files[i], std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (int bucket : {16, 256}) {
      SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
      SDL_Surface* here = IMG_LoadSizedSVG_RW(rw, bucket, bucket);
      SDL_RWclose(rw);
      ASSERT_TRUE(here) << files[i];
      std::string error;
      SDL_Surface* apart = sb::detail::rasteriseBounded(svg, bucket, {2, std::size_t{256} << 20}, error);
      ASSERT_TRUE(apart) << files[i] << ": " << error;
      EXPECT_EQ(apart->format->format, here->format->format);
      ASSERT_EQ(apart->w, here->w);
      ASSERT_EQ(apart->h, here->h);
      bool same = true;
      for (int y = 0; y < here->h; ++y)
        same = same && std::memcmp(static_cast<const char*>(apart->pixels) + y * apart->pitch,
                                   static_cast<const char*>(here->pixels) + y * here->pitch, here->w * 4u) == 0;
      EXPECT_TRUE(same) << files[i] << " at " << bucket;
      SDL_FreeSurface(here);
      SDL_FreeSurface(apart);
      ++compared;
    }
  }
  EXPECT_GE(compared, 8);
}

// One from outside that would keep the rasteriser busy for ever draws, within the bound, as the
// magenta box of a sprite that cannot be drawn, with a message naming its file; the game's own
// sprites beside it draw.
TEST_F(RenderTest, AnOutsideSpriteThatWouldHangDrawsAsAMagentaBoxNamingItsFile) {
  sbtest::LogCapture log;
  sprites->addSvg("spin", sbtest::kSpinningSvg, "packs/x/sprites/spin.svg", true);
  sprite("spin", {-2, 0});
  sprite("red", {2, 0});
  frame();
  EXPECT_TRUE(at({-2, 0}).near(kMagenta)) << at({-2, 0});
  EXPECT_TRUE(at({2, 0}).near(kRed)) << at({2, 0});
  EXPECT_TRUE(log.has({"packs/x/sprites/spin.svg", "takes longer than 2.0 s to draw"})) << ::testing::PrintToString(log.lines());
}

// Kept pictures stay within their bound in bytes, the least recently drawn let go first, and
// never one the frame just drew: before, every size ever drawn stayed until 300 frames undrawn,
// so a few zooms in and out held hundreds of megabytes.
TEST_F(RenderTest, KeptPicturesStayWithinTheirBoundLeastRecentlyDrawnFirst) {
  // 12 units are 288 pixels: a 512 x 512 picture of a megabyte each, too big for a shared page.
  constexpr std::size_t kPicture = 512 * 512 * 4;
  sprites->setKeptBytesLimit(2 * kPicture + kPicture / 2);
  sb::SpriteRenderer* shown[3] = {&sprite("red", {0, 0}, "Default", 0, {12, 12}),
                                  &sprite("green", {0, 0}, "Default", 0, {12, 12}),
                                  &sprite("white", {0, 0}, "Default", 0, {12, 12})};
  auto only = [&](int k) {
    for (int i = 0; i < 3; ++i) shown[i]->setEnabled(i == k);
    frame();
  };
  only(0);
  only(1);
  only(2);  // red, drawn longest ago, goes
  EXPECT_EQ(sprites->textureCount(), 2);
  EXPECT_LE(sprites->keptBytes(), 2 * kPicture + kPicture / 2);
  EXPECT_EQ(sprites->rasterCount(), 3);
  only(1);
  EXPECT_EQ(sprites->rasterCount(), 3) << "green was kept";
  only(0);
  EXPECT_EQ(sprites->rasterCount(), 4) << "red was let go";
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});

  // What a frame draws stays whatever it costs.
  sprites->setKeptBytesLimit(1);
  for (sb::SpriteRenderer* s : shown) s->setEnabled(true);
  shown[1]->transform().setPosition(sb::Vec2{3, 0});
  shown[2]->transform().setPosition(sb::Vec2{4, 1});
  frame();
  frame();
  EXPECT_EQ(sprites->textureCount(), 3);
  EXPECT_TRUE(at({-5, 0}).near(kRed)) << at({-5, 0});
}

// A zoom across a size bucket in the game's window draws from the size already made while the
// new one is rasterised, without waiting for it: before, every such frame waited out the
// frame's picture budget for the workers and then drew everything a second time.
TEST_F(RenderTest, AZoomDrawsFromTheSizeMadeWithoutWaitingForTheNewOne) {
  renderer->setWaitForPictures(false);
  sb::detail::RasterPool& pool = sprites->impl().pool;
  sprite("red", {0, 0}, "Default", 0, {1, 1}).transform().setLocalRotation(30);
  frame();
  ASSERT_TRUE(pool.waitAll(sb::detail::RasterPool::Clock::now() + std::chrono::seconds(20)));
  frame();
  pool.hold(true);
  camera->halfHeight = 2;
  frame();
  EXPECT_EQ(sprites->impl().missed, 0) << "nothing to wait for";
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});
  pool.hold(false);
}

// A frame that need not be whole (the game's window) never waits out a picture still being
// rasterised: the sprite is left out (never drawn as garbage or as the missing-sprite box),
// or drawn in a size already made, and shows as it should from the frame its picture is ready;
// a picture replaced meanwhile shows the new one.
TEST_F(RenderTest, AFrameThatNeedNotBeWholeGoesOnWithoutPicturesBeingMade) {
  renderer->setWaitForPictures(false);
  sb::detail::RasterPool& pool = sprites->impl().pool;
  auto settle = [&] {
    pool.hold(false);
    for (int i = 0; i < 2; ++i) {  // the second for a picture the first frame only asked for
      ASSERT_TRUE(pool.waitAll(sb::detail::RasterPool::Clock::now() + std::chrono::seconds(20)));
      frame();
    }
  };
  sprite("red", {0, 0}, "Default", 0, {1, 1});
  pool.hold(true);
  frame();
  EXPECT_TRUE(at({0, 0}).near(kSky)) << "left out while rasterised: " << at({0, 0});
  settle();
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});

  pool.hold(true);
  camera->halfHeight = 2;  // a bigger bucket is needed: the one made stands in
  frame();
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});
  settle();
  EXPECT_EQ(sprites->textureCount(), 2);

  sprite("topbottom", {1.5f, 0}, "Default", 0, {1, 1});
  pool.hold(true);
  frame();
  sprites->addSvg("topbottom", solidSvg("#00ff00"));  // replaced while its first picture is made
  settle();
  EXPECT_TRUE(at({1.5f, 0.3f}).near(kGreen)) << at({1.5f, 0.3f});
}

// Big pictures kept between runs read back as the very picture rasterised; small ones are not
// kept. A kept file that is damaged (cut short, its pixels changed under a sound header, or
// one of an older game without a checksum) is said once, removed and made again, and the
// sprite still draws as it should: before, changed pixels were drawn as they were on every run.
TEST_F(RenderTest, KeptRastersReadBackTheSamePictureAndABadOneIsMadeAgain) {
  namespace fs = std::filesystem;
  sbtest::TempDir dir;
  const std::string folder = dir.file("pictures");
  auto run = [&] {
    // A fresh library, as at the next start.
    sprites.reset();
    sprites = std::make_unique<sb::SpriteLibrary>(*window);
    sprites->addSvg("halves", halvesSvg());
    sprites->addSvg("red", solidSvg("#ff0000"));
    sprites->setRasterCache(folder);
    renderer->use(*window, *sprites, layers);
    frame();
    sb::Image shot = window->capture();
    sprites.reset();  // at exit: the workers finish writing what they keep
    return shot;
  };
  auto keptFiles = [&] {
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".raster") kept.push_back(e.path());
    return kept;
  };
  sprite("halves", {0, 0}, "Default", 0, {12, 9});  // 288 pixels wide: a 512 raster
  sprite("red", {4, 4}, "Default", 1, {1, 1});       // 24 pixels: not worth keeping
  const sb::Image first = run();
  const std::vector<fs::path> kept = keptFiles();
  ASSERT_EQ(kept.size(), 1u);
  constexpr std::uintmax_t kHeader = 24, kSize = kHeader + 512u * 512u * 4u;
  EXPECT_EQ(fs::file_size(kept[0]), kSize);
  EXPECT_TRUE(run().rgba == first.rgba);
  const std::string good = sbtest::readFile(kept[0].string());

  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;
    const char* said;
  } cases[] = {
      {"cut short", [](std::string f) { return f.substr(0, 1000); }, "not a whole picture"},
      {"pixels changed, header sound",
       [](std::string f) {
         std::transform(f.begin() + kHeader, f.end(), f.begin() + kHeader, [](char c) { return static_cast<char>(c ^ 0x5a); });
         return f;
       },
       "did not match its checksum"},
      {"one byte changed", [](std::string f) { f[f.size() / 2] ^= 1; return f; }, "did not match its checksum"},
      {"a format number of four bytes a pixel that SDL lays out otherwise",
       [](std::string f) {
         const char format[4] = {0x04, 0x00, 0x76, 0x16};  // packed, 4 bytes, 0 bits a pixel
         return f.replace(12, 4, format, 4);
       },
       "not a whole picture"},
      {"an older game's layout",
       [](std::string f) {
         f[3] = '1';            // its magic
         return f.erase(16, 8);  // and no checksum
       },
       "older version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sbtest::writeFile(kept[0].string(), c.damage(good));
    sbtest::LogCapture log;
    EXPECT_TRUE(run().rgba == first.rgba);
    EXPECT_TRUE(log.has({kept[0].filename().string(), c.said}));
    EXPECT_EQ(sbtest::readFile(kept[0].string()), good) << "made again";
  }
  scene.reset();  // its renderer names the library let go
}

// The pictures an installation comes with stand in for the player's own on the first start:
// the same picture, nothing rasterised or written beside the settings. They are only read: one
// that is damaged is said, left where it is, and the sprite rasterised (and kept as the
// player's own) instead.
TEST_F(RenderTest, InstalledPicturesAreReadOnTheFirstStartAndNeverChanged) {
  namespace fs = std::filesystem;
  sbtest::TempDir dir;
  const std::string installed = dir.file("installed"), own = dir.file("own");
  auto run = [&](const std::string& ownFolder) {
    sprites.reset();
    sprites = std::make_unique<sb::SpriteLibrary>(*window);
    sprites->addSvg("halves", halvesSvg());
    sprites->setRasterCache(ownFolder);
    sprites->setInstalledRasterCache(installed);
    renderer->use(*window, *sprites, layers);
    frame();
    sb::Image shot = window->capture();
    sprites.reset();  // the workers finish writing what they keep
    return shot;
  };
  auto kept = [](const std::string& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
      for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".raster") files.push_back(e.path());
    return files;
  };
  sprite("halves", {0, 0}, "Default", 0, {12, 9});  // a 512 raster: big enough to keep
  const sb::Image made = run(installed);  // as the build makes them
  ASSERT_EQ(kept(installed).size(), 1u);
  const fs::path picture = kept(installed)[0];
  const std::string good = sbtest::readFile(picture.string());

  EXPECT_TRUE(run(own).rgba == made.rgba);
  EXPECT_TRUE(kept(own).empty()) << "read from the installation, not rasterised and kept again";

  std::string damaged = good;
  damaged[damaged.size() / 2] ^= 1;
  sbtest::writeFile(picture.string(), damaged);
  const auto stamp = fs::last_write_time(picture);
  sbtest::LogCapture log;
  EXPECT_TRUE(run(own).rgba == made.rgba);
  EXPECT_TRUE(log.has({"installed picture", picture.filename().string()}));
  EXPECT_EQ(sbtest::readFile(picture.string()), damaged) << "the installation's file is left alone";
  EXPECT_EQ(fs::last_write_time(picture), stamp);
  EXPECT_EQ(kept(own).size(), 1u) << "rasterised, so kept as the player's own";
  scene.reset();  // its renderer names the library let go
}

// The folder is brought under its bound when the game starts, not only when a new picture is
// kept: a start that finds every picture kept already would leave it as large as it was.
TEST_F(RenderTest, TheKeptPicturesAreTrimmedToTheirBoundAtStart) {
  namespace fs = std::filesystem;
  sbtest::TempDir dir;
  const std::string folder = dir.file("pictures");
  fs::create_directories(folder);
  // Sparse files: their sizes count, their bytes cost nothing.
  constexpr std::uintmax_t kEach = 30u << 20;
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 6; ++i) {
    const std::string f = dir.write("pictures/" + std::to_string(i) + ".raster", "");
    fs::resize_file(f, kEach);
    fs::last_write_time(f, now - std::chrono::hours(6 - i));  // 0 the least recently used
  }
  const std::string leftover = dir.write("pictures/abc.raster.12-3.tmp", "half");
  fs::last_write_time(leftover, now - std::chrono::hours(1));
  const std::string writing = dir.write("pictures/def.raster.12-4.tmp", "being written");
  sprites->setRasterCache(folder);
  std::uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(folder)) total += e.file_size();
  EXPECT_LE(total, sb::detail::kRasterCacheMaxBytes);
  EXPECT_FALSE(fs::exists(dir.file("pictures/0.raster")));
  EXPECT_TRUE(fs::exists(dir.file("pictures/5.raster"))) << "the most recently used stays";
  EXPECT_FALSE(fs::exists(leftover)) << "what a killed writer left long ago goes";
  EXPECT_TRUE(fs::exists(writing)) << "what another copy may be writing stays";
}

}  // namespace
}  // namespace sbtest
