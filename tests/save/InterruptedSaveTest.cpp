// A save killed at any moment leaves the previous save readable: a child process writes the same
// slot over and over and is killed (SIGKILL) at random moments; after each kill the slot is read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "common/TempDir.h"
#include "save/SaveFormat.h"
#include "save/SlotStore.h"

namespace {

// A slot's text of some megabytes, so a kill often lands in the middle of writing it. The
// generation is written with a fixed width near the end, so the writer can count up by changing
// those digits in place, and a file cut short or mixed from two writes cannot pass for whole.
constexpr int kFirstGeneration = 100000000;
std::string bigSlotText(std::size_t& generationAt) {
  nlohmann::json doc = {{"format", save::kFormatName}, {"version", save::kFormatVersion}};
  nlohmann::json items = nlohmann::json::array();
  const std::string padding(900, 'x');
  for (int i = 0; i < 4000; ++i)
    items.push_back({{"template", "Stick"}, {"pad", padding}, {"objects", {{{"path", ""}, {"pose", {i, 0, 100, 0, 1, 1}}}}}});
  doc["items"] = std::move(items);
  doc["zz"] = kFirstGeneration;  // keys are written sorted: this one comes last
  const std::string text = save::SlotStore::slotText(doc, {}, 0);
  generationAt = text.rfind(std::to_string(kFirstGeneration));
  return text;
}

void setGeneration(std::string& text, std::size_t at, int generation) {
  const std::string digits = std::to_string(generation);
  text.replace(at, digits.size(), digits);
}

TEST(InterruptedSave, AKillAtAnyMomentLeavesTheLastSaveReadable) {
  sbtest::TempDir dir;
  const save::SlotStore store(dir.file("saves"));
  std::size_t at = 0;
  std::string text = bigSlotText(at);
  std::string error;
  ASSERT_TRUE(store.writeText("slot", text, error)) << error;

  std::mt19937 random(12345);
  int last = kFirstGeneration;
  int advanced = 0;
  for (int round = 0; round < 15; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child only writes, as fast as it can, until it is killed.
      for (int g = last + 1;; ++g) {
        setGeneration(text, at, g);
        std::string e;
        if (!store.writeText("slot", text, e)) _exit(3);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(1000, 100000)(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself (status " << status << ")";

    save::SlotData data;
    ASSERT_TRUE(store.read("slot", data, error)) << "after kill " << round << ": " << error;
    const int generation = data.scene.value("zz", -1);
    ASSERT_GE(generation, last) << "an older save came back";
    ASSERT_EQ(data.scene["items"].size(), 4000u);
    if (generation > last) ++advanced;
    last = generation;
  }
  // Most kills come after at least one finished write, so the loop really wrote saves.
  EXPECT_GT(advanced, 5);
}

}  // namespace
