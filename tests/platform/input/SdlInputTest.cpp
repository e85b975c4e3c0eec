#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace sb {
namespace {

struct SdlInputTest : ::testing::Test {
  Input input;
  SdlInput sdl{input};
  // The window is 400 x 300 and the renderer 800 x 600, so mouse coordinates are doubled.
  void SetUp() override { sdl.setWindowSize(400, 300, 800, 600); }  // a 2x high-density screen

  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID here; the default 0
    // stands for a real mouse.
    e.button.which = which;
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
};

TEST_F(SdlInputTest, MousePositionsAreScaledToRendererPixels) {
  SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);
  EXPECT_TRUE(sdl.feed(&down));
  input.beginFrame();
  EXPECT_TRUE(input.primaryDown());
  EXPECT_EQ(input.primaryPosition(), (Vec2{200, 100}));
}

TEST_F(SdlInputTest, TouchesAreFedOnceNotAlsoAsTheMouseSdlMakesUpForThem) {
  SDL_Event f = finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
  SDL_Event fakeMouse = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(sdl.feed(&f));
  // A false result means the event was ignored. Without this, one tap would count as both a touch
  // and a mouse press.
  EXPECT_FALSE(sdl.feed(&fakeMouse));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0)->id, 42);
  // Fractions are scaled by the renderer size: 0.5 * 800 = 400 and 0.25 * 600 = 150.
  EXPECT_EQ(input.touch(0)->position, (Vec2{400, 150}));
  EXPECT_TRUE(input.primaryIsTouch());
  EXPECT_FALSE(input.mouseButtonHeld(MouseButton::Left));
  // No motion event is sent first, so the new position, 0.75 * 800 = 600, has to come from the
  // lift itself.
  SDL_Event up = finger(SDL_FINGERUP, 42, 0.75f, 0.25f);
  sdl.feed(&up);
  input.beginFrame();
  EXPECT_TRUE(input.primaryUp());
  EXPECT_EQ(input.primaryUpPosition(), (Vec2{600, 150})) << "the last move before lifting counts";
}

TEST_F(SdlInputTest, KeyRepeatsAreNotNewPressesButReachTypingAndFocusLossReleasesKeys) {
  SDL_Event down = key(SDL_KEYDOWN, SDLK_F11);
  SDL_Event repeat = key(SDL_KEYDOWN, SDLK_F11, true);
  sdl.feed(&down);
  input.beginFrame();
  EXPECT_TRUE(input.keyDown(Key::F11));
  ASSERT_EQ(input.keyEvents().size(), 1u);
  EXPECT_FALSE(input.keyEvents()[0].repeat);
  EXPECT_TRUE(sdl.feed(&repeat));
  EXPECT_TRUE(sdl.feed(&repeat));
  input.beginFrame();
  EXPECT_FALSE(input.keyDown(Key::F11));
  EXPECT_TRUE(input.keyHeld(Key::F11));
  ASSERT_EQ(input.keyEvents().size(), 2u);
  EXPECT_TRUE(input.keyEvents()[1].repeat);
  EXPECT_EQ(input.keyEvents()[1].key, Key::F11);
  SDL_Event blur{};
  blur.type = SDL_WINDOWEVENT;
  blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  sdl.feed(&blur);
  input.beginFrame();
  EXPECT_TRUE(input.keyUp(Key::F11));
  EXPECT_FALSE(input.keyHeld(Key::F11));
}

}  // namespace
}  // namespace sb
