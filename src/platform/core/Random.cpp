#include "platform/core/Random.h"

namespace sb {

std::mt19937_64& Random::engine() {
  static std::mt19937_64 e(0x5eedu);
  return e;
}

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Rejection sampling keeps every value equally likely (no modulo bias).
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = engine()(); while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly.
  const std::uint64_t bits = engine()() >> 40;
  const double u = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

}  // namespace sb
