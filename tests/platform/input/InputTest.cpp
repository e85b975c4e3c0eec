/*
 * Events are fed to an Input, beginFrame turns them into the state of one frame, and that state is
 * compared with what is expected. The pointer and touch cases are a table of short scripts: feed
 * parses the events of a frame and describe prints the result as one string, so a mismatch shows
 * the whole state at once. Events must be fed before the beginFrame that is to report them.
 * Separate tests cover keys, the wheel, releasing everything and key names.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace sb {
namespace {

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Cancelled: return "Cancelled";
  }
  // Reached just for a value outside the enumerators; it keeps a bad phase visible in the printed
  // string.
  return "?";
}

// "DUH^ @x,y [id Phase x,y | ...]": D down, U up, H held, ^ up came before down; "-" for none.
std::string describe(const Input& in) {
  std::ostringstream s;
  std::string flags;
  if (in.primaryDown()) flags += 'D';
  if (in.primaryUp()) flags += 'U';
  if (in.primaryHeld()) flags += 'H';
  if (in.primaryUpBeforeDown()) flags += '^';
  // The position is printed even when nothing is pressed, because the pointer keeps its last place
  // after a release, as in "- @50,60 []".
  s << (flags.empty() ? "-" : flags) << " @" << in.primaryPosition().x << "," << in.primaryPosition().y << " [";
  for (int i = 0; i < in.touchCount(); ++i) {
    const Touch& t = *in.touch(i);
    s << (i ? " | " : "") << t.id << " " << phaseName(t.phase) << " " << t.position.x << "," << t.position.y;
  }
  s << "]";
  return s.str();
}

// One frame's events, ';'-separated: "md x y" / "mu x y" / "mm x y" (mouse button 0 down, up,
// move), "rd x y" (right button down), "tb id x y", "tm id x y", "te id", "tc id".
void feed(Input& in, const std::string& frame) {
  std::istringstream ops(frame);
  std::string op;
  // An empty frame string yields no pieces, so "" stands for a frame in which nothing happened.
  while (std::getline(ops, op, ';')) {
    std::istringstream a(op);
    std::string cmd;
    // Extraction skips leading blanks, so "md 5 5; mu 6 6" may have a space after the semicolon.
    a >> cmd;
    float x = 0, y = 0;
    long long id = 0;
    // Reading the numbers is part of each condition. An op with a number missing, such as "md 5",
    // therefore falls through the other branches and is reported as bad instead of being half
    // applied.
    if (cmd == "md" && a >> x >> y) in.pointerDown({x, y});
    else if (cmd == "mu" && a >> x >> y) in.pointerUp({x, y});
    else if (cmd == "mm" && a >> x >> y) in.pointerMove({x, y});
    else if (cmd == "rd" && a >> x >> y) { in.mouseMove({x, y}); in.mouseButton(MouseButton::Right, true); }
    else if (cmd == "tb" && a >> id >> x >> y) in.touchBegin(id, {x, y});
    else if (cmd == "tm" && a >> id >> x >> y) in.touchMove(id, {x, y});
    else if (cmd == "te" && a >> id) in.touchEnd(id);
    else if (cmd == "tc" && a >> id) in.touchCancel(id);
    else if (!cmd.empty()) ADD_FAILURE() << "bad op '" << op << "'";
  }
}

// Both lists run in step: expect[i] describes the frame that began after frames[i] was fed, so
// they need the same length.
struct Case {
  const char* name;
  std::vector<std::string> frames;  // events fed before each frame begins
  std::vector<std::string> expect;  // describe() after that frame began
};

// Flags and touches can differ within a frame. For "tb 3 1 1; te 3" the primary pointer shows down
// and up at once (DU), while the touch shows Began now and Ended one frame later. For "te 1; tb 1
// 9 9" the pointer is already pressed again at 9,9 (DUH^), yet the touch list first shows the old
// touch Ended at 0,0 and the new one Began in the next frame.
const Case kCases[] = {
    {"mouse press, drag and release",
     {"md 10 20", "", "mm 30 40", "mu 50 60", ""},
     {"DH @10,20 []", "H @10,20 []", "H @30,40 []", "U @50,60 []", "- @50,60 []"}},
    {"down and up between two frames give one frame with both",
     {"md 5 5; mu 6 6", ""},
     {"DU @6,6 []", "- @6,6 []"}},
    {"a held press ends and a new one begins within one frame",
     {"md 1 1", "mu 2 2; md 3 3", ""},
     {"DH @1,1 []", "DUH^ @3,3 []", "H @3,3 []"}},
    {"other mouse buttons move the pointer but do not press it",
     {"rd 5 5"},
     {"- @5,5 []"}},
    {"the first touch is the primary pointer; a second finger never moves it",
     {"tb 1 10 10", "tb 2 90 90; tm 2 80 80", "tm 1 20 20", "te 1", "te 2", ""},
     {"DH @10,10 [1 Began 10,10]", "H @10,10 [1 Stationary 10,10 | 2 Began 80,80]",
      "H @20,20 [1 Moved 20,20 | 2 Stationary 80,80]", "U @20,20 [1 Ended 20,20 | 2 Stationary 80,80]",
      "- @20,20 [2 Ended 80,80]", "- @20,20 []"}},
    {"a cancelled touch is seen for one frame and releases the primary pointer",
     {"tb 1 0 0; tb 7 5 5", "tc 1", "", "tc 7", ""},
     {"DH @0,0 [1 Began 0,0 | 7 Began 5,5]", "U @0,0 [1 Cancelled 0,0 | 7 Stationary 5,5]",
      "- @0,0 [7 Stationary 5,5]", "- @0,0 [7 Cancelled 5,5]", "- @0,0 []"}},
    {"a finger that comes and goes between frames still shows Began, then Ended",
     {"tb 3 1 1; te 3", "", ""},
     {"DU @1,1 [3 Began 1,1]", "- @1,1 [3 Ended 1,1]", "- @1,1 []"}},
    {"moving in the frame it began stays Began",
     {"tb 1 0 0; tm 1 4 4", ""},
     {"DH @4,4 [1 Began 4,4]", "H @4,4 [1 Stationary 4,4]"}},
    {"an id that returns at once starts a new touch after the old one's end",
     {"tb 1 0 0", "te 1; tb 1 9 9", "", ""},
     {"DH @0,0 [1 Began 0,0]", "DUH^ @9,9 [1 Ended 0,0]", "H @9,9 [1 Began 9,9]", "H @9,9 [1 Stationary 9,9]"}},
    {"the mouse cannot take the pointer from a touch, nor release it",
     {"tb 1 10 10", "md 50 50", "mu 50 50", "te 1", "md 60 60"},
     {"DH @10,10 [1 Began 10,10]", "H @10,10 [1 Stationary 10,10]", "H @10,10 [1 Stationary 10,10]",
      "U @10,10 [1 Ended 10,10]", "DH @60,60 []"}},
};

TEST(InputTest, PrimaryPointerAndTouchPhasesFollowTheEvents) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A length mismatch ends the test here, before expect is indexed past its end.
    ASSERT_EQ(c.frames.size(), c.expect.size());
    // A new Input per case keeps held buttons and touches from leaking into the next script.
    Input in;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      feed(in, c.frames[f]);
      in.beginFrame();
      EXPECT_EQ(describe(in), c.expect[f]) << "frame " << f;
    }
  }
}

TEST(InputTest, KeysAndWheelAreLatchedPerFrame) {
  Input in;
  in.key(Key::F11, true);
  in.key(Key::F11, true);  // a second down while held is not a new press
  in.wheel(1);
  in.wheel(2);
  in.beginFrame();
  EXPECT_TRUE(in.keyDown(Key::F11));
  EXPECT_TRUE(in.keyHeld(Key::F11));
  EXPECT_FALSE(in.keyDown(Key::Escape));
  // Wheel steps within a frame add up: 1 + 2 = 3.
  EXPECT_FLOAT_EQ(in.wheelDelta(), 3);
  // With no new events, the press and the wheel last one frame while the held state carries on.
  in.beginFrame();
  EXPECT_FALSE(in.keyDown(Key::F11));
  EXPECT_TRUE(in.keyHeld(Key::F11));
  EXPECT_FLOAT_EQ(in.wheelDelta(), 0);
  in.key(Key::F11, false);
  in.beginFrame();
  EXPECT_TRUE(in.keyUp(Key::F11));
  EXPECT_FALSE(in.keyHeld(Key::F11));
}

TEST(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
  Input in;
  in.pointerDown({1, 1});
  in.mouseButton(MouseButton::Right, true);
  in.key(Key::Left, true);
  in.touchBegin(4, {2, 2});
  // This frame makes everything count as held before the release, so that what follows is not a
  // press and release in the same frame.
  in.beginFrame();
  in.releaseAll();
  // releaseAll works like any other event: its effects are read after the next beginFrame.
  in.beginFrame();
  EXPECT_TRUE(in.primaryUp());
  EXPECT_FALSE(in.primaryHeld());
  EXPECT_TRUE(in.mouseButtonUp(MouseButton::Right));
  EXPECT_FALSE(in.mouseButtonHeld(MouseButton::Right));
  EXPECT_TRUE(in.keyUp(Key::Left));
  ASSERT_EQ(in.touchCount(), 1);
  // The finger was not lifted, so the touch reports Cancelled, not Ended.
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Cancelled);
}

TEST(InputTest, KeyNamesRoundTrip) {
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    ASSERT_FALSE(keyName(k).empty()) << i;
    // The round trip also shows that names are unique: if two keys shared one, at least one of
    // them would come back as the other.
    EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
  }
  EXPECT_EQ(keyName(Key::F11), "F11");
  // Spelling must match exactly; a lower-case name finds no key, and neither does an empty one.
  EXPECT_EQ(keyFromName("escape"), std::nullopt);
  EXPECT_EQ(keyFromName(""), std::nullopt);
}

}  // namespace
}  // namespace sb
