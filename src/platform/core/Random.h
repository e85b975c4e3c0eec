#pragma once
#include <cstdint>
#include <random>

namespace sb {

/// The game's one random source. Seed it for repeatable runs (the headless runner's --seed).
class Random {
 public:
  /// Restarts the sequence from a seed.
  static void seed(std::uint64_t s);
  /// An integer uniform over a, a+1, ..., b-1; returns a when b <= a.
  static int range(int a, int b);
  /// A float uniform over the closed interval [a, b].
  static float range(float a, float b);
  /// A float uniform over [0, 1].
  static float value() { return range(0.0f, 1.0f); }

 private:
  static std::mt19937_64& engine();
};

}  // namespace sb
