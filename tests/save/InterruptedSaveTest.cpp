// A save killed at any moment leaves the previous save readable: a child process writes the same
// slot over and over and is killed (SIGKILL) at random moments; after each kill the slot is read.
#include <gtest/gtest.h>

#include <poll.h>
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
  for (int round = 0; round < 15; ++round) {
    // The child says when its first write of the round has landed, so every kill finds a newer
    // save to keep however slowly a loaded machine writes; the kill itself still comes at a
    // random moment of the writes after it.
    int landed[2];
    ASSERT_EQ(pipe(landed), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(landed[0]);
      for (int g = last + 1;; ++g) {
        setGeneration(text, at, g);
        std::string e;
        if (!store.writeText("slot", text, e)) _exit(3);
        if (g == last + 1) {
          const char one = 1;
          if (write(landed[1], &one, 1) != 1) _exit(4);
          close(landed[1]);
        }
      }
    }
    close(landed[1]);
    pollfd wait{landed[0], POLLIN, 0};
    const bool wrote = poll(&wait, 1, 120'000) == 1;
    close(landed[0]);
    if (wrote) std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(wrote) << "the writer finished no save in two minutes";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself (status " << status << ")";

    save::SlotData data;
    ASSERT_TRUE(store.read("slot", data, error)) << "after kill " << round << ": " << error;
    const int generation = data.scene.value("zz", -1);
    ASSERT_GT(generation, last) << "after kill " << round << ": the save the writer finished did not stay";
    ASSERT_EQ(data.scene["items"].size(), 4000u);
    last = generation;
  }
}

}  // namespace
