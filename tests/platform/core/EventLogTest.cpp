/*
 * Checks that emitEvent fills in an event's fields only while a sink is set, that the fields come
 * out as JSON, and that nested EventSource objects name the current cause. Recorder is the sink
 * and keeps one line of text per event.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/EventLog.h"

namespace {

struct Recorder : sb::EventSink {
  std::vector<std::string> lines;
  void write(std::string_view kind, const sb::EventFields& f) override { lines.push_back(std::string(kind) + " " + f.text()); }
};

struct EventLogTest : ::testing::Test {
  Recorder sink;
  // The sink is a member of the fixture, so its pointer has to be withdrawn before the fixture is
  // gone.
  void TearDown() override { sb::setEventSink(nullptr); }
};

TEST_F(EventLogTest, NothingIsBuiltWithoutASink) {
  bool filled = false;
  sb::emitEvent("spawn", [&](sb::EventFields&) { filled = true; });
  EXPECT_FALSE(filled);
  sb::setEventSink(&sink);
  sb::emitEvent("spawn", [&](sb::EventFields&) { filled = true; });
  EXPECT_TRUE(filled);
  sb::setEventSink(nullptr);
  sb::emitEvent("spawn", [](sb::EventFields& f) { f.add("late", 1); });
  EXPECT_EQ(sink.lines.size(), 1u);
}

// Names come from content and may hold quotes, control characters or broken UTF-8; numbers
// that JSON cannot hold are written as null.
TEST_F(EventLogTest, FieldsAreValidJsonWhateverTheyHold) {
  sb::setEventSink(&sink);
  sb::emitEvent("damage", [](sb::EventFields& f) {
    // The byte 0xFF never occurs in UTF-8; it is expected back as U+FFFD, the bytes EF BF BD.
    f.add("ragdoll", "Stick \"A\"\n").add("amount", 4).add("dead", false).add("bad", std::string("\xff", 1));
    f.add("at", sb::Vec2{1.5f, std::numeric_limits<float>::infinity()}).add("t", std::numeric_limits<double>::quiet_NaN());
  });
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0],
            "damage \"ragdoll\":\"Stick \\\"A\\\"\\n\",\"amount\":4,\"dead\":false,\"bad\":\"\xEF\xBF\xBD\","
            "\"at\":[1.5,null],\"t\":null");
}

TEST_F(EventLogTest, TheInnermostSourceNamesTheCause) {
  EXPECT_EQ(sb::EventSource::current(), "");
  {
    // Each source ends with its block, and the name that was current before it comes back.
    const sb::EventSource outer("bomb1(Clone)");
    {
      const sb::EventSource inner("joint break");
      EXPECT_EQ(sb::EventSource::current(), "joint break");
    }
    EXPECT_EQ(sb::EventSource::current(), "bomb1(Clone)");
  }
  EXPECT_EQ(sb::EventSource::current(), "");
}

}  // namespace
