#include <gtest/gtest.h>

#include <string>

#include "platform/core/Numbers.h"

namespace {

// Scripts and build commands read numbers through this on the desktop and in the browser alike,
// so the same texts must be taken and refused whichever C++ library the build has.
TEST(ParseFloat, TakesPlainDecimalsWholeAndRefusesTheRest) {
  struct Case {
    std::string text;
    bool ok;
    float value;
  };
  const Case cases[] = {
      {"12", true, 12.0f},      {"-0.5", true, -0.5f},  {".25", true, 0.25f},  {"1e3", true, 1000.0f},
      {"2.5E-1", true, 0.25f},  {"", false, 0},         {"+1", false, 0},      {" 2", false, 0},
      {"2 ", false, 0},         {"0x10", false, 0},     {"nan", false, 0},     {"inf", false, 0},
      {"1e999", false, 0},      {"3px", false, 0},      {"e5", false, 0},      {"-", false, 0},
  };
  for (const Case& c : cases) {
    float out = -7;
    EXPECT_EQ(sb::parseFloat(c.text, out), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(out, c.value) << '"' << c.text << '"';
    }
  }
}

}  // namespace
