/*
 * Checks the ranges of random draws and that a seed repeats them. The generator is shared state
 * behind static functions, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using sb::Random;

TEST(RandomTest, IntegersCoverHalfOpenRangeAndFloatsTheClosedOne) {
  Random::seed(42);
  std::set<int> seen;
  // The fixed seed makes the result the same on each run.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::range(0, 2);
    ASSERT_TRUE(v == 0 || v == 1);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 2u) << "index 0 and 1 both come up, 2 never does";
  for (int i = 0; i < 2000; ++i) {
    float f = Random::range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_EQ(Random::range(5, 5), 5) << "an empty range gives its start";
  EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameDraws) {
  Random::seed(7);
  std::vector<int> a;
  for (int i = 0; i < 10; ++i) a.push_back(Random::range(0, 1000));
  // Seeding again must restart the series, not continue it.
  Random::seed(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::range(0, 1000), a[static_cast<std::size_t>(i)]);
}
