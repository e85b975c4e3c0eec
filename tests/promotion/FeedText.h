#pragma once
// Builds feed texts the way the maker's server writes them, so a test states only what it
// changes: the slots, the weights and whatever damage it adds around them.
#include <string>
#include <vector>

namespace promotest {

struct FeedSlot {
  std::string link;
  std::string picture;
};

inline std::string linkField(int slot, const std::string& v) {
  const std::string n = slot == 1 ? "" : std::to_string(2 * slot - 1);
  return "POCETAK" + n + "!!!" + v + "KRAJ" + n + "!!!";
}
inline std::string pictureField(int slot, const std::string& v) {
  const std::string n = std::to_string(2 * slot);
  return "POCETAK" + n + "!!!" + v + "KRAJ" + n + "!!!";
}
inline std::string weightField(int slot, const std::string& v) {
  const std::string n = std::to_string(slot);
  return "START" + n + "!!!" + v + "END" + n + "!!!";
}

/// Slots one per line, then the weights (given as text, so a test can damage them).
inline std::string feedText(const std::vector<FeedSlot>& slots, const std::vector<std::string>& weights = {}) {
  std::string out = "# promoted games\n";
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    out += linkField(n, slots[i].link) + "\n" + pictureField(n, slots[i].picture) + "\n";
  }
  for (std::size_t i = 0; i < weights.size(); ++i) out += weightField(static_cast<int>(i) + 1, weights[i]) + "\n";
  return out;
}

inline std::string gameLink(int n) { return "https://store.example.com/game" + std::to_string(n); }
inline std::string gamePicture(int n) { return "https://pics.example.com/game" + std::to_string(n) + ".png"; }

/// Five ordinary slots, game n in slot n.
inline std::vector<FeedSlot> fiveGames() {
  std::vector<FeedSlot> s;
  for (int n = 1; n <= 5; ++n) s.push_back({gameLink(n), gamePicture(n)});
  return s;
}

}  // namespace promotest
