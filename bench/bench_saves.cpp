// What saving costs with 100 ragdolls in the shipped sandbox: the capture (on the game thread,
// taken for every autosave and every undo step), the text and the atomic write (on the save
// writer's thread), a restore, and the save's size; each against a frame of the empty sandbox
// and a frame with the ragdolls, measured in the same run.
// The saves panel's listing of six slots of that scene is set against reading them whole.
//   bench_engine --saves [RAGDOLLS] [--rounds R]   (default 100 ragdolls, 30 rounds)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"
#include "sandbox/createInstance.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "save/SlotStore.h"
#include "save/Thumbnail.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double medianMs(int rounds, F&& work) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = Clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

std::unique_ptr<sb::Scene> sandbox(const sb::ContentCatalog& catalog) {
  auto scene = std::make_unique<sb::Scene>("SampleScene");
  sb::addSceneSystems(*scene);
  sb::buildScene(*scene, catalog, 1);
  scene->frame(1.0f / 60);
  return scene;
}

}  // namespace

int benchSaves(int argc, char** argv) {
  int ragdolls = 100, rounds = 30;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else ragdolls = std::max(1, std::atoi(a.c_str()));
  }
  game::registerAllComponents();
  sb::ContentCatalog catalog;
  catalog.open(STICKBOX_CONTENT_DIR);
  auto scene = sandbox(catalog);
  const float dt = 1.0f / 60;
  const double emptyFrame = medianMs(rounds * 4, [&] { scene->frame(dt); });

  const sb::Object* stick = nullptr;
  for (sb::Object* t : scene->templates())
    if (t->name() == "Stick") stick = t;
  if (!stick) {
    std::fprintf(stderr, "no Stick template\n");
    return 1;
  }
  // Side by side over the floor, in two rows, left to land and tangle for two seconds.
  for (int i = 0; i < ragdolls; ++i) {
    sb::Object* copy = createInstance::placeItem(*scene, stick, {-24.0f + 48.0f * static_cast<float>(i % 50) / 50,
                                                                  i < 50 ? 1.0f : 4.0f});
    scene->release(*copy);
  }
  for (int i = 0; i < 120; ++i) scene->frame(dt);
  const double busyFrame = medianMs(rounds, [&] { scene->frame(dt); });

  nlohmann::json state;
  const double capture = medianMs(rounds, [&] { state = save::captureScene(*scene); });
  std::string text;
  const double serialise = medianMs(rounds, [&] { text = save::SlotStore::slotText(state, {}, 0); });
  sb::Image frame{1280, 720, std::vector<std::uint8_t>(1280u * 720u * 4u, 128)};
  sb::Image thumbnail;
  const double shrink = medianMs(rounds, [&] { thumbnail = save::makeThumbnail(frame); });
  const std::string withPicture = save::SlotStore::slotText(state, thumbnail, 0);
  const auto folder = std::filesystem::temp_directory_path() / ("stickbox-bench-saves-" + std::to_string(::getpid()));
  const save::SlotStore store(folder.string());
  std::string error;
  const double write = medianMs(rounds, [&] { store.writeText("bench", withPicture, error); });
  // The saves panel's listing of six such slots (headers and pictures only) against reading
  // each of them whole, as loading one does and as the listing once did.
  for (int i = 1; i <= 6; ++i) store.writeText("slot" + std::to_string(i), withPicture, error);
  const double listing = medianMs(rounds, [&] { (void)store.list(); });
  const double wholeReads = medianMs(std::max(1, rounds / 5), [&] {
    save::SlotData data;
    std::string e;
    for (int i = 1; i <= 6; ++i) store.read("slot" + std::to_string(i), data, e);
  });
  std::filesystem::remove_all(folder);

  auto target = sandbox(catalog);
  save::RestoreReport report;
  const double restore = medianMs(std::max(1, rounds / 5), [&] {
    report = save::restoreScene(*target, state);
    target->frame(dt);  // the replaced items go at the frame's end
  });

  std::printf("saves: %d ragdolls in the shipped sandbox (%d rounds, medians)\n", ragdolls, rounds);
  std::printf("  empty sandbox frame        %8.3f ms  (baseline)\n", emptyFrame);
  std::printf("  frame with the ragdolls    %8.3f ms  %7.2fx baseline\n", busyFrame, busyFrame / emptyFrame);
  std::printf("  capture (game thread)      %8.3f ms  %7.2fx baseline  %5.2fx ragdoll frame\n", capture,
              capture / emptyFrame, capture / busyFrame);
  std::printf("  text (writer thread)       %8.3f ms  %7.2fx baseline\n", serialise, serialise / emptyFrame);
  std::printf("  thumbnail (writer thread)  %8.3f ms  %7.2fx baseline\n", shrink, shrink / emptyFrame);
  std::printf("  atomic write (writer)      %8.3f ms  %7.2fx baseline%s\n", write, write / emptyFrame,
              error.empty() ? "" : "  (a write failed)");
  std::printf("  restore + one frame        %8.3f ms  %7.2fx baseline  (%d items, %s)\n", restore, restore / emptyFrame,
              report.items, report.complete() ? "complete" : "with problems");
  std::printf("  listing six such slots     %8.3f ms  (worker thread)\n", listing);
  std::printf("  reading the six whole      %8.3f ms  %7.1fx the listing\n", wholeReads, wholeReads / listing);
  std::printf("  save size                  %8zu bytes (%zu with the thumbnail)\n", text.size(), withPicture.size());
  return 0;
}
