#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/FieldIO.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

using namespace sb;
using nlohmann::json;

namespace {

class Wheel : public Component {
 public:
  static constexpr const char* kTypeName = "Wheel";
};

// A class below a reflected class: a Ref<Wheel> field must take it too.
class SpokedWheel : public Wheel {
 public:
  static constexpr const char* kTypeName = "SpokedWheel";
};

// Not a Wheel, so a search that simply took an object's first component would be caught by it.
class Seat : public Component {
 public:
  static constexpr const char* kTypeName = "Seat";
};

// A one-byte enum: written through its own type, never through an int.
enum class Mode : std::uint8_t { Idle, Spin, Brake };

// One field of every kind, none at its type's default, so a stray write shows.
class Cart : public Component {
 public:
  static constexpr const char* kTypeName = "Cart";
  int axles = 2;
  float speed = 1.5f;
  bool braked = true;
  std::string label = "cart";
  Vec2 size{2, 1};
  Vec3 offset{7, 8, 9};
  Color paint{0.5f, 0.25f, 0.125f, 1};
  Sprite look{"cart"};
  std::vector<float> gears{1, 2};
  Mode mode = Mode::Spin;
  Ref<Object> driver;
  Ref<Wheel> spare;
  std::vector<Ref<Wheel>> wheels;

  static void reflect(Fields<Cart>& f) {
    f.add("axles", &Cart::axles).add("speed", &Cart::speed).add("braked", &Cart::braked).add("label", &Cart::label);
    f.add("size", &Cart::size).add("offset", &Cart::offset).add("paint", &Cart::paint).add("look", &Cart::look);
    // The names stand in the order of the enum's values: "brake" is at index 2, as Mode::Brake is.
    // A change to one list has to be made in the other.
    f.add("gears", &Cart::gears).addEnum("mode", &Cart::mode, {"idle", "spin", "brake"});
    f.add("driver", &Cart::driver).add("spare", &Cart::spare).add("wheels", &Cart::wheels);
  }
};

// A cart template with three parts: a front with a seat before its spoked wheel, a back with a
// plain wheel and a body without one; a garage in the scene holds a wheel outside the tree.
struct ReflectTest : ::testing::Test {
  // Members are built in the order they are declared: the scene before its objects, and root
  // before its children and the cart.
  Scene scene{"Test"};
  Object& garage = scene.createObject("Garage");
  Object& root = scene.createTemplate("Cart");
  Object& front = scene.createObject("Front", &root);
  Object& back = scene.createObject("Back", &root);
  Object& body = scene.createObject("Body", &root);
  Cart& cart = root.add<Cart>();

  void SetUp() override {
    garage.add<Wheel>();
    front.add<Seat>();
    front.add<SpokedWheel>();
    back.add<Wheel>();
  }

  // Content references as the loader writes them: "#path" inside the cart, "%name" in the scene.
  bool load(Component& c, const std::string& field, const std::string& value, std::string& error) {
    const FieldInfo* f = c.type().field(field);
    EXPECT_NE(f, nullptr) << field;
    if (!f) return false;
    const auto resolve = [this](const std::string& text, std::string& err) -> Object* {
      Object* o = text[0] == '#' ? root.findPath(text.substr(1)) : scene.find(text.substr(1));
      if (!o) err = "\"" + text + "\" names nothing";
      return o;
    };
    return reflect::load(c, *f, json::parse(value), resolve, error);
  }
  void load(Component& c, const std::string& field, const std::string& value) {
    std::string error;
    EXPECT_TRUE(load(c, field, value, error)) << field << ": " << error;
  }
};

TEST_F(ReflectTest, ABadValueLeavesTheFieldAsItWasAndSaysWhatWasExpected) {
  // The references are set first, so that a rejected value that cleared or replaced one shows in
  // the dump.
  load(cart, "spare", R"("#Back")");
  load(cart, "wheels", R"(["#Back"])");
  load(cart, "driver", R"("%Garage")");
  // Several values are good at the start and bad later, such as [3, "x"] for size or "#Front"
  // before "#Body" for wheels; the good part must not be stored either. Elements are counted from
  // 0, so "element 1" is the second. 1e300 and -1e39 are valid doubles but beyond a float, which
  // ends near 3.4e38.
  const struct {
    const char* field;
    const char* value;
    const char* error;
  } cases[] = {
      {"axles", "2.5", "expected a whole number"},
      {"axles", "4294967298", "a whole number from -2147483648 to 2147483647 was expected"},  // once wrapped to 2
      {"speed", "1e300", "1e+300 is too large for a number of the game"},
      {"size", "[1, -1e39]", "-1e+39 is too large for a number of the game"},
      {"speed", R"("fast")", "expected a number"},
      {"braked", "1", "expected true or false"},
      {"label", "3", "expected a string"},
      {"size", R"([3, "x"])", "expected [x, y]"},
      {"offset", R"([1, 2, "z"])", "expected [x, y] or [x, y, z]"},
      {"paint", "[0, 0]", "expected [r, g, b] or [r, g, b, a]"},
      {"look", "5", "expected a sprite name"},
      {"gears", "4", "expected a list"},
      {"gears", R"([3, "x"])", "element 1 has the wrong type"},
      {"mode", "1", "expected one of the names of this setting"},
      {"mode", R"("fly")", R"("fly" is not one of: idle spin brake)"},
      {"driver", "7", "a reference must be a string or null"},
      {"driver", R"("%Nowhere")", R"("%Nowhere" names nothing)"},
      {"spare", R"("#Body")", R"("#Body" has no component of the type this field needs)"},
      {"wheels", R"(["#Front", "#Body"])", R"(element 1: "#Body" has no component of the type this field needs)"},
  };
  // One dump serves all cases, since each must leave the cart as it was. Comparing the whole cart
  // also catches a write to the wrong field.
  const json before = reflect::dump(cart);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    std::string error;
    EXPECT_FALSE(load(cart, c.field, c.value, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(reflect::dump(cart), before) << "nothing of a rejected value sticks";
  }
}

TEST_F(ReflectTest, EnumsLoadAndDumpByName) {
  load(cart, "mode", R"("brake")");
  EXPECT_EQ(cart.mode, Mode::Brake);
  EXPECT_EQ(reflect::dump(cart)["mode"], "brake");
  load(cart, "mode", R"("idle")");
  EXPECT_EQ(cart.mode, Mode::Idle);
  cart.mode = static_cast<Mode>(7);  // set by code to a value content cannot name
  // With no name for 7, the dump gives the bare number.
  EXPECT_EQ(reflect::dump(cart)["mode"], 7);
}

TEST_F(ReflectTest, AListOfAComponentClassLoadsClonesAndDumps) {
  // The null keeps its place as an empty Ref, so the garage's wheel stays at index 3.
  load(cart, "wheels", R"(["#Front", "#Back", null, "%Garage"])");
  load(cart, "spare", R"("#Back")");
  load(cart, "mode", R"("brake")");
  ASSERT_EQ(cart.wheels.size(), 4u);
  EXPECT_EQ(cart.wheels[0].get(), front.get<SpokedWheel>()) << "a derived class counts, not the seat before it";
  EXPECT_EQ(cart.wheels[1].get(), back.get<Wheel>());
  EXPECT_FALSE(cart.wheels[2]);
  EXPECT_EQ(cart.wheels[3].get(), garage.get<Wheel>());

  // Cloning must point references within the template at the matching parts of the copy, so the
  // expected wheels are looked up through copy; a pointer left on the template's parts would fail.
  Object* copy = scene.spawn(&root, {0, 0}, 0);
  ASSERT_NE(copy, nullptr);
  const Cart& cc = *copy->get<Cart>();
  ASSERT_EQ(cc.wheels.size(), 4u);
  EXPECT_EQ(cc.wheels[0].get(), copy->findChild("Front")->get<SpokedWheel>());
  EXPECT_EQ(cc.wheels[1].get(), copy->findChild("Back")->get<Wheel>());
  EXPECT_FALSE(cc.wheels[2]);
  EXPECT_EQ(cc.wheels[3].get(), garage.get<Wheel>()) << "outside the tree: kept";
  EXPECT_EQ(cc.spare.get(), copy->findChild("Back")->get<Wheel>());
  EXPECT_EQ(cc.mode, Mode::Brake);
  EXPECT_EQ(cc.offset, cart.offset);

  const json d = reflect::dump(cc);
  // A reference is dumped as the path of its object from the top of its tree, here under the
  // copy's name "Cart(Clone)", and not in the "#" form that was loaded.
  EXPECT_EQ(d["wheels"], json::parse(R"(["Cart(Clone)/Front", "Cart(Clone)/Back", null, "Garage"])"));
  EXPECT_EQ(d["spare"], "Cart(Clone)/Back");
  EXPECT_EQ(d["offset"], json::parse("[7, 8, 9]"));
}

// A handler is kept as a member of Component, so it has to land on the class's own part even
// where Component is not the class's first base (the object's address is then not its
// Component's), and on a handler declared by a base class.
struct Odometer {
  double miles = 12.5;
};
class Trailer : public Odometer, public Component {
 public:
  static constexpr const char* kTypeName = "Trailer";
  int hitched = 0;
  void hitch() { hitched += 1; }
  static void reflect(Fields<Trailer>& f) { f.handler("hitch", &Trailer::hitch); }
};
class Caravan : public Trailer {
 public:
  static constexpr const char* kTypeName = "Caravan";
  static void reflect(Fields<Caravan>& f) { f.handler("hitch", &Caravan::hitch); }
};

TEST_F(ReflectTest, AHandlerRunsOnItsOwnComponentWhateverItsBases) {
  Trailer& trailer = garage.add<Trailer>();
  Caravan& caravan = garage.add<Caravan>();
  for (Component* c : {static_cast<Component*>(&trailer), static_cast<Component*>(&caravan)}) {
    const HandlerInfo* h = c->type().handler("hitch");
    ASSERT_NE(h, nullptr) << c->type().name;
    h->invoke(*c);
    h->invoke(*c);
  }
  EXPECT_EQ(trailer.hitched, 2);
  EXPECT_EQ(caravan.hitched, 2);
  EXPECT_EQ(trailer.miles, 12.5) << "the other base is untouched";
  EXPECT_EQ(caravan.miles, 12.5);
}

// A component that keeps some of its fields in a part of its own and names them as its own, as
// the sandbox's scene controller does with its camera rig.
struct Drawbar {
  float load = 1.5f;
  Ref<Object> towed;
  std::vector<Sprite> lights{Sprite{"red"}};
};

class Wagon : public Component {
 public:
  static constexpr const char* kTypeName = "Wagon";
  Drawbar hitch;
  int loadWrites = 0;

  static void reflect(Fields<Wagon>& f) {
    // Read by value, written with a side effect a member could not have.
    f.accessor<float>(
        "load", [](const Wagon& t) { return t.hitch.load; },
        [](Wagon& t, float v) {
          t.hitch.load = v;
          ++t.loadWrites;
        });
    f.accessor<Ref<Object>>(
        "towed", [](const Wagon& t) -> const Ref<Object>& { return t.hitch.towed; },
        [](Wagon& t, Ref<Object> v) { t.hitch.towed = std::move(v); });
    f.accessor<std::vector<Sprite>>(
        "lights", [](const Wagon& t) -> const std::vector<Sprite>& { return t.hitch.lights; },
        [](Wagon& t, std::vector<Sprite> v) { t.hitch.lights = std::move(v); });
  }
};

TEST_F(ReflectTest, AFieldKeptInAPartLoadsClonesComparesAndDumpsAsAMemberWould) {
  Wagon& trailer = root.add<Wagon>();
  const TypeInfo& type = trailer.type();
  EXPECT_TRUE(type.field("towed")->ops->hasRefs());
  EXPECT_FALSE(type.field("load")->ops->hasRefs());
  EXPECT_TRUE(type.field("lights")->ops->hasAssets());

  load(trailer, "load", "2.5");
  load(trailer, "towed", R"("#Back")");
  load(trailer, "lights", R"(["amber", "red"])");
  EXPECT_FLOAT_EQ(trailer.hitch.load, 2.5f);
  EXPECT_EQ(trailer.hitch.towed.get(), &back);
  EXPECT_EQ(trailer.loadWrites, 1) << "one write through the setter";

  std::string error;
  EXPECT_FALSE(load(trailer, "load", R"("heavy")", error));
  EXPECT_EQ(error, "expected a number");
  EXPECT_FALSE(load(trailer, "towed", R"("%Nowhere")", error));
  EXPECT_FLOAT_EQ(trailer.hitch.load, 2.5f) << "a rejected value never reaches the setter";
  EXPECT_EQ(trailer.loadWrites, 1);
  EXPECT_EQ(trailer.hitch.towed.get(), &back);

  // A parsed value shows its asset names to the loader, which may clear an unknown one.
  auto parsed = type.field("lights")->ops->parse(json::parse(R"(["amber", "nowhere"])"), {}, error);
  ASSERT_NE(parsed, nullptr) << error;
  std::vector<std::string> seen;
  parsed->visitAssets([&](reflect::AssetKind, std::string& name, const std::string& where) {
    seen.push_back(name + where);
    if (name == "nowhere") name.clear();
  });
  parsed->assignTo(trailer);
  EXPECT_EQ(seen, (std::vector<std::string>{"amber[0]", "nowhere[1]"}));
  ASSERT_EQ(trailer.hitch.lights.size(), 2u);
  EXPECT_EQ(trailer.hitch.lights[1].name, "");

  Object* copy = scene.spawn(&root, {0, 0}, 0);
  ASSERT_NE(copy, nullptr);
  const Wagon& cc = *copy->get<Wagon>();
  EXPECT_EQ(cc.hitch.towed.get(), copy->findChild("Back")) << "a reference into the copied tree follows the copy";
  EXPECT_FLOAT_EQ(cc.hitch.load, 2.5f);
  EXPECT_TRUE(type.field("load")->ops->equal(cc, trailer));
  EXPECT_FALSE(type.field("towed")->ops->equal(cc, trailer));

  const json d = reflect::dump(cc);
  EXPECT_EQ(d["load"], 2.5);
  EXPECT_EQ(d["towed"], "Cart(Clone)/Back");
  EXPECT_EQ(d["lights"], json::parse(R"(["amber", ""])"));
}

}  // namespace
