#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "common/TempDir.h"

using app::Script;
using app::ScriptCommand;
using Kind = ScriptCommand::Kind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(ScriptTest, ParsesEveryDocumentedCommand) {
  const char* text =
      "# a comment line\n"
      "\n"
      "wait 3\n"
      "down 10 20.5\n"
      "move 11 21   # trailing comment\n"
      "up 12 22\n"
      "tap 100 200\n"
      "tap SpawnButton\n"
      "tap \"Spawn Button\"\n"
      "press crate 2\n"
      "drag crate 300 40\n"
      "drag ball 300 40 25\n"
      "drag \"crate 3\" 5 6\n"
      "touch begin 1 5 6\n"
      "touch cancel 2 7 8\n"
      "key Space\n"
      "screenshot shots/a.png\n"
      "dump \"mid run.json\"\n"
      "load 1\n";
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(Script::parse(text, cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 17u);
  EXPECT_EQ(cmds[0].kind, Kind::Wait);
  EXPECT_EQ(cmds[0].count, 3);
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[1].kind, Kind::Down);
  EXPECT_FLOAT_EQ(cmds[1].y, 20.5f);
  EXPECT_EQ(cmds[2].kind, Kind::Move);
  EXPECT_EQ(cmds[3].kind, Kind::Up);
  EXPECT_EQ(cmds[4].kind, Kind::TapAt);
  EXPECT_FLOAT_EQ(cmds[4].x, 100);
  EXPECT_EQ(cmds[5].kind, Kind::TapControl);
  EXPECT_EQ(cmds[5].name, "SpawnButton");
  // The quotes only hold the two words together; they are not part of the stored name.
  EXPECT_EQ(cmds[6].name, "Spawn Button");
  EXPECT_EQ(cmds[7].kind, Kind::Press);
  EXPECT_EQ(cmds[7].name, "crate 2");
  EXPECT_EQ(cmds[8].kind, Kind::Drag);
  EXPECT_EQ(cmds[8].name, "crate");
  EXPECT_EQ(cmds[8].count, 10) << "default steps";
  EXPECT_EQ(cmds[9].count, 25);
  EXPECT_FLOAT_EQ(cmds[9].x, 300);
  EXPECT_EQ(cmds[10].name, "crate 3");
  EXPECT_FLOAT_EQ(cmds[10].x, 5);
  EXPECT_EQ(cmds[11].kind, Kind::Touch);
  EXPECT_EQ(cmds[11].phase, ScriptCommand::Phase::Begin);
  // A touch keeps its finger id in count, the field that holds frames for a wait, steps for a drag
  // and the scene index for a load.
  EXPECT_EQ(cmds[11].count, 1);
  EXPECT_EQ(cmds[12].phase, ScriptCommand::Phase::Cancel);
  EXPECT_EQ(cmds[13].kind, Kind::Key);
  EXPECT_EQ(cmds[13].name, "Space");
  EXPECT_EQ(cmds[14].kind, Kind::Screenshot);
  EXPECT_EQ(cmds[14].name, "shots/a.png");
  EXPECT_EQ(cmds[15].kind, Kind::Dump);
  EXPECT_EQ(cmds[15].name, "mid run.json");
  EXPECT_EQ(cmds[16].kind, Kind::Load);
  EXPECT_EQ(cmds[16].count, 1);
  EXPECT_EQ(cmds[16].line, 19);
}

// The value of a set is the rest of the line as written, quotes, commas and blanks kept.
TEST(ScriptTest, ParsesSetSpawnAndWheel) {
  // What one line must parse to. Fields are shared between kinds: value holds a set's text or the
  // name after a spawn's "as", and x holds the steps of a wheel. Fields a kind does not use must
  // stay empty or zero.
  struct Case {
    const char* line;
    Kind kind;
    const char* name;
    const char* field;
    const char* value;
    float x, y;
  };
  // A spawn's name may contain blanks without quotes because the coordinates end it: "oil barrel
  // 10.5 20 as Barrel A" splits at the two numbers and at "as". A template that is itself called
  // "as" is given in quotes here. In a set, the trailing comment is dropped although the quotes
  // inside the value stay.
  const Case cases[] = {
      {"set Stick(Clone) stick.health 3", Kind::Set, "Stick(Clone)", "stick.health", "3", 0, 0},
      {"set \"Main Camera\" display.bgs [\"%Bg 1\", \"%Bg2\"]  # two", Kind::Set, "Main Camera", "display.bgs",
       "[\"%Bg 1\", \"%Bg2\"]", 0, 0},
      {"set crate SpriteRenderer.sprite \"crate 2\"", Kind::Set, "crate", "SpriteRenderer.sprite", "\"crate 2\"", 0, 0},
      {"set crate SpriteRenderer.sprite crate", Kind::Set, "crate", "SpriteRenderer.sprite", "crate", 0, 0},
      {"spawn bomb1 640 360", Kind::Spawn, "bomb1", "", "", 640, 360},
      {"spawn oil barrel 10.5 20 as Barrel A", Kind::Spawn, "oil barrel", "", "Barrel A", 10.5f, 20},
      {"spawn \"as\" 1 2 as as", Kind::Spawn, "as", "", "as", 1, 2},
      {"wheel -2.5", Kind::Wheel, "", "", "", -2.5f, 0},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(Script::parse(c.line, cmds, error)) << c.line << ": " << error;
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, c.kind) << c.line;
    EXPECT_EQ(cmds[0].name, c.name) << c.line;
    EXPECT_EQ(cmds[0].field, c.field) << c.line;
    EXPECT_EQ(cmds[0].value, c.value) << c.line;
    EXPECT_FLOAT_EQ(cmds[0].x, c.x) << c.line;
    EXPECT_FLOAT_EQ(cmds[0].y, c.y) << c.line;
  }
}

TEST(ScriptTest, RejectsABadLineWithItsNumber) {
  // Each message is matched as a part of the error, so some entries stop early and leave the rest
  // of the wording free. An unquoted object name in a set is a single word, unlike in a spawn:
  // "set Main Camera Camera.halfHeight 8" takes "Main" as the object and then refuses "Camera" as
  // the field. The 20-digit wait does not fit a 64-bit integer, so it must be refused as a number
  // and not wrap round to a small one.
  const std::pair<const char*, const char*> cases[] = {
      {"wait 2\njump 3 4\n", "line 2: unknown command \"jump\""},
      {"wait\n", "line 1: wait: expected a number of frames"},
      {"\n\nwait -1\n", "line 3: wait"},
      {"down 10\n", "line 1: down: expected pixel coordinates"},
      {"move 1 y\n", "line 1: move: expected pixel coordinates"},
      {"tap\n", "line 1: tap: expected a name"},
      {"drag crate\n", "line 1: drag: expected an object name"},
      {"drag crate 1 2 0\n", "line 1: drag: frames must be 1 or more"},
      {"touch hold 1 2 3\n", "line 1: touch: \"hold\""},
      {"touch begin x 2 3\n", "line 1: touch: the touch id"},
      {"key\n", "line 1: key: expected one key name"},
      {"screenshot shot.jpg\n", "line 1: screenshot: expected a .png"},
      {"dump\n", "line 1: dump: expected a name"},
      {"load first\n", "line 1: load: expected a scene index"},
      {"press \"unclosed\n", "line 1: a quoted name is not closed"},
      {"set crate RigidBody.mass\n", "line 1: set: expected OBJECT COMPONENT.FIELD VALUE"},
      {"set Main Camera Camera.halfHeight 8\n", "line 1: set: \"Camera\" is not COMPONENT.FIELD"},
      {"set crate .mass 2\n", "line 1: set: \".mass\" is not COMPONENT.FIELD"},
      {"set crate RigidBody. 2\n", "line 1: set: \"RigidBody.\" is not COMPONENT.FIELD"},
      {"spawn bomb1 640\n", "line 1: spawn: expected a template name and pixel coordinates"},
      {"spawn 640 360\n", "line 1: spawn: expected a template name"},
      {"spawn bomb1 640 360 as\n", "line 1: spawn: expected a name after \"as\""},
      {"wheel\n", "line 1: wheel: expected a number of steps"},
      {"wheel up\n", "line 1: wheel: expected a number of steps"},
      // Every count and coordinate is bounded: a drag builds its steps up front.
      {"drag crate 1 2 2000000000\n", "line 1: drag: frames must be 1 or more, and at most 100000"},
      {"wait 2000000000\n", "line 1: wait: expected a number of frames (0 to 10000000)"},
      {"wait 99999999999999999999\n", "line 1: wait"},
      {"down 5 -1e9\n", "line 1: down: expected pixel coordinates"},
      {"spawn bomb1 1e12 5\n", "line 1: spawn: expected a template name and pixel coordinates"},
      {"touch begin 2000000000 5 5\n", "line 1: touch: the touch id"},
      {"wheel 1e9\n", "line 1: wheel: expected a number of steps"},
  };
  for (const auto& [text, message] : cases) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(Script::parse(text, cmds, error)) << text;
    EXPECT_THAT(error, HasSubstr(message)) << text;
    // One bad line discards the whole script: in the first case the good "wait 2" before the bad
    // line must not be left in the list.
    EXPECT_TRUE(cmds.empty());
  }
}

// A folder, a picture or a huge file given as a script is refused before anything runs.
TEST(ScriptTest, LoadRefusesWhatIsNotAScriptFile) {
  sbtest::TempDir dir;
  // Windows line ends and a leading tab are accepted; a carriage return left on the line would
  // spoil the count of the wait.
  sbtest::writeFile(dir.file("ok.txt"), "wait 1\r\n\tkey Space\n");
  // The length is passed because the data holds zero bytes: without it the string would end after
  // the first 8 of its 16 bytes.
  sbtest::writeFile(dir.file("picture.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  // One byte over the limit. Its text would read as a single comment, so only the size can be the
  // reason for refusing it.
  sbtest::writeFile(dir.file("huge.txt"), std::string(app::kMaxScriptBytes + 1, '#'));
  std::vector<ScriptCommand> cmds;
  std::string error;
  EXPECT_TRUE(Script::load(dir.file("ok.txt"), cmds, error)) << error;
  EXPECT_EQ(cmds.size(), 2u);
  const std::pair<std::string, const char*> cases[] = {
      {dir.path(), ": is a folder, not a script file"},
      {dir.file("picture.png"), ": not a text file"},
      {dir.file("huge.txt"), ": larger than the"},
  };
  // The list still holds the two commands of the good file when the first refusal comes, so this
  // also checks that a failed load empties what the caller passed in.
  for (const auto& [path, message] : cases) {
    EXPECT_FALSE(Script::load(path, cmds, error)) << path;
    EXPECT_THAT(error, HasSubstr(path + message));
    EXPECT_TRUE(cmds.empty());
  }
}

TEST(ScriptTest, MissingFileIsNamed) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  EXPECT_FALSE(Script::load("/nonexistent/run.txt", cmds, error));
  // The whole text is compared: a file that could not be opened has no line to name, so the path
  // stands alone before the reason.
  EXPECT_EQ(error, "/nonexistent/run.txt: cannot be read");
}

// Records what the runner did, stamped with the frame it happened before.
class FakeTarget : public app::ScriptTarget {
 public:
  // Set by play() before each step. A test that drives a runner by hand leaves it at 0, so the
  // stamps mean nothing there.
  int frame = 0;
  std::vector<std::string> events;
  // Two separate tables: a tap by name is looked up among the controls, a press or drag among the
  // objects. A name absent from its table stops the script.
  std::map<std::string, sb::Vec2> controls, objects;

  void note(const std::string& what, sb::Vec2 p) {
    events.push_back(std::to_string(frame) + " " + what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                     std::to_string(static_cast<int>(p.y)));
  }
  void pointerDown(sb::Vec2 p) override { note("down", p); }
  void pointerMove(sb::Vec2 p) override { note("move", p); }
  void pointerUp(sb::Vec2 p) override { note("up", p); }
  void touch(ScriptCommand::Phase ph, int id, sb::Vec2 p) override {
    note("touch" + std::to_string(static_cast<int>(ph)) + "#" + std::to_string(id), p);
  }
  bool key(const std::string& name, bool down) override {
    if (name != "Space" && name != "Ctrl" && name != "Shift" && name != "Z") return false;
    events.push_back(std::to_string(frame) + (down ? " keydown " : " keyup ") + name);
    return true;
  }
  std::optional<sb::Vec2> controlCenter(const std::string& n) override {
    auto it = controls.find(n);
    return it == controls.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<sb::Vec2> objectOnScreen(const std::string& n) override {
    auto it = objects.find(n);
    return it == objects.end() ? std::nullopt : std::optional(it->second);
  }
  bool screenshot(const std::string& f) override {
    events.push_back(std::to_string(frame) + " shot " + f);
    return true;
  }
  bool dump(const std::string& f) override {
    events.push_back(std::to_string(frame) + " dump " + f);
    return f != "unwritable.json";
  }
  bool loadScene(int i) override {
    events.push_back(std::to_string(frame) + " load " + std::to_string(i));
    return i < 2;
  }
  void wheel(float steps) override { events.push_back(std::to_string(frame) + " wheel " + std::to_string(static_cast<int>(steps))); }
  bool setField(const std::string& o, const std::string& f, const std::string& v, std::string& error) override {
    events.push_back(std::to_string(frame) + " set " + o + " " + f + " " + v);
    error = "refused";
    return o != "Refuser";
  }
  bool build(const std::string& c, const std::vector<std::string>& args, std::string&) override {
    std::string line = c;
    for (const std::string& a : args) line += " " + a;
    events.push_back(std::to_string(frame) + " " + line);
    return true;
  }
  bool spawn(const std::string& t, sb::Vec2 p, const std::string& name, std::string&) override {
    note("spawn " + t + (name.empty() ? "" : " as " + name), p);
    return true;
  }
};

// Plays a script for a fixed number of frames and returns the target's events. Frames left after
// the script's end add nothing, so the count only has to be large enough. The runner's failure
// goes to the optional flag, while a script that does not parse fails the test at once.
std::vector<std::string> play(const char* text, FakeTarget& t, int frames, bool* failed = nullptr) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  EXPECT_TRUE(Script::parse(text, cmds, error)) << error;
  app::ScriptRunner runner(std::move(cmds), t);
  for (t.frame = 0; t.frame < frames; ++t.frame) {
    // Commands run first, then the runner is asked about the picture: its answer concerns the
    // frame about to be drawn, which is why "picture" follows that frame's other events.
    runner.beforeFrame();
    if (runner.pictureDue()) t.events.push_back(std::to_string(t.frame) + " picture");
  }
  if (failed) *failed = runner.failed();
  return t.events;
}

TEST(ScriptTest, RunnerSpreadsCommandsOverFrames) {
  FakeTarget t;
  t.controls["SpawnButton"] = {640, 50};
  t.objects["crate"] = {100, 400};
  const char* text =
      "down 1 2\n"
      "wait 2\n"
      "up 1 2\n"
      "tap SpawnButton\n"
      "drag crate 200 400 2\n"
      "key Space\n"
      "key Ctrl+Shift+Z\n"
      "touch end 3 9 9\n"
      "screenshot a.png\n"
      "dump a.json\n"
      "load 1\n";
  // The down takes no frame, so the wait covers frames 0 and 1 and the up comes at 2, together
  // with the tap's down. A drag of 2 steps takes four frames: down at 4, halfway from 100 to 200
  // at 5, the target at 6, up at 7. Keys of a chord go down in the written order and come up in
  // reverse. The touch, screenshot, dump and load need no frame and share frame 12, so the picture
  // falls on 11.
  EXPECT_THAT(play(text, t, 20),
              ElementsAre("0 down 1,2", "2 up 1,2", "2 down 640,50", "3 up 640,50", "4 down 100,400", "5 move 150,400",
                          "6 move 200,400", "7 up 200,400", "8 keydown Space", "9 keyup Space",
                          "10 keydown Ctrl", "10 keydown Shift", "10 keydown Z", "11 keyup Z", "11 keyup Shift",
                          "11 keyup Ctrl", "11 picture", "12 touch2#3 9,9", "12 shot a.png", "12 dump a.json",
                          "12 load 1"));
}

// A runner that draws only when asked must draw the frame a screenshot saves: the last frame
// before it, however many commands without frames of their own stand between.
TEST(ScriptTest, PictureIsDueOnTheFrameBeforeEachScreenshot) {
  struct Case {
    const char* script;
    std::vector<int> frames;  // frames drawn for a screenshot
  };
  // In the second case the tap takes frames 0 and 1, and the commands up to the first screenshot
  // all run at 2, so frame 1 is drawn. The wait then covers 2 and 3, and frame 3 serves both b.png
  // and c.png. In the last case the tap fails at frame 2, so the screenshot is not reached and
  // nothing is drawn for it.
  const Case cases[] = {
      {"wait 3\nscreenshot a.png\n", {2}},
      {"tap 1 1\ndown 2 2\nwait 0\ndump a.json\nscreenshot a.png\nwait 2\nscreenshot b.png\nscreenshot c.png\n",
       {1, 3}},
      {"drag crate 5 5 2\nscreenshot a.png\n", {3}},
      {"key Space\nload 1\nscreenshot a.png\n", {1}},
      {"wait 2\ndump a.json\nwait 2\n", {}},
      {"wait 2\ntap Nowhere\nscreenshot a.png\n", {}},
  };
  for (const Case& c : cases) {
    FakeTarget t;
    t.objects["crate"] = {0, 0};
    std::vector<int> drawn;
    // Each event starts with its frame number, and stoi stops at the blank after it, so "3
    // picture" gives 3.
    for (const std::string& e : play(c.script, t, 10))
      if (e.ends_with(" picture")) drawn.push_back(std::stoi(e));
    EXPECT_EQ(drawn, c.frames) << c.script;
  }
}

// A press is seen on the object in a frame of its own, so the move after it drags; set, spawn
// and wheel take no frame.
TEST(ScriptTest, PressTakesAFrameAndSetSpawnWheelTakeNone) {
  FakeTarget t;
  t.objects["torso"] = {100, 400};
  const char* text =
      "press torso\n"
      "move 150 400\n"
      "wait 1\n"
      "up 150 400\n"
      "set torso RigidBody.mass 2\n"
      "spawn crate 5 6 as Box\n"
      "wheel 3\n"
      "wait 1\n"
      "tap 1 1\n";
  // The press alone fills frame 0. The move shares frame 1 with the wait, and the up, set, spawn
  // and wheel run together at 2 in script order before the next wait uses that frame. The tap then
  // takes 3 and 4.
  EXPECT_THAT(play(text, t, 6),
              ElementsAre("0 down 100,400", "1 move 150,400", "2 up 150,400", "2 set torso RigidBody.mass 2",
                          "2 spawn crate as Box 5,6", "2 wheel 3", "3 down 1,1", "4 up 1,1"));
}

TEST(ScriptTest, RunnerStopsAtAMissingNameWithItsLine) {
  FakeTarget t;
  bool failed = false;
  // An empty list shows that the failed tap sent no press and that the down after it did not run.
  EXPECT_THAT(play("wait 1\ntap Nowhere\ndown 5 5\n", t, 5, &failed), ElementsAre());
  EXPECT_TRUE(failed);

  FakeTarget t2;
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(Script::parse("key Space\nload 7\n", cmds, error));
  app::ScriptRunner runner(std::move(cmds), t2);
  // Driven by hand because play() does not hand back the error texts. The key uses the first two
  // calls and the load fails in the third; the fourth shows that a stopped runner does not report
  // the same error again.
  for (int i = 0; i < 4; ++i) runner.beforeFrame();
  EXPECT_TRUE(runner.failed());
  EXPECT_THAT(runner.errors(), ElementsAre("script line 2: scene 7 is not in the scene list"));

  FakeTarget t3;
  // The dump is attempted and noted, but the down behind it is missing: the failure ends the
  // script there.
  EXPECT_THAT(play("wait 1\ndump unwritable.json\ndown 5 5\n", t3, 4, &failed), ElementsAre("1 dump unwritable.json"));
  EXPECT_TRUE(failed) << "a dump that cannot be written fails the run";

  FakeTarget t4;
  ASSERT_TRUE(Script::parse("wait 1\nset Refuser stick.health 3\ndown 5 5\n", cmds, error));
  app::ScriptRunner refused(std::move(cmds), t4);
  for (int i = 0; i < 3; ++i) refused.beforeFrame();
  EXPECT_TRUE(refused.failed());
  // The message joins the command, the object and the field with the target's own reason; the
  // value 3 is not repeated in it.
  EXPECT_THAT(refused.errors(), ElementsAre("script line 2: set Refuser stick.health: refused"));
}

}  // namespace
