#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "platform/input/Input.h"

namespace sb {

namespace {

// The three range checks need unbroken runs both in SDL's codes and in the Key enum: SDLK_c is 2
// past SDLK_a, so it becomes Key::A + 2, which is Key::C.
std::optional<Key> keyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_LCTRL: return Key::Ctrl;
    case SDLK_RCTRL: return Key::Ctrl;
    case SDLK_LSHIFT: return Key::Shift;
    case SDLK_RSHIFT: return Key::Shift;
    default: return std::nullopt;
  }
}

std::optional<MouseButton> buttonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

void SdlInput::setWindowSize(int windowW, int windowH, int pixelW, int pixelH) {
  // The last usable sizes stay in force, and the divisions below never see a zero.
  if (windowW <= 0 || windowH <= 0 || pixelW <= 0 || pixelH <= 0) return;  // minimised
  // Mouse positions come in window units: a window 800 wide with 1600 pixels gives a scale of 2,
  // so x = 100 becomes 200.
  scaleX_ = static_cast<float>(pixelW) / static_cast<float>(windowW);
  scaleY_ = static_cast<float>(pixelH) / static_cast<float>(windowH);
  pixelW_ = static_cast<float>(pixelW);
  pixelH_ = static_cast<float>(pixelH);
}

bool SdlInput::feed(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  Input& in = *input_;
  auto mouseAt = [this](Sint32 x, Sint32 y) {
    return Vec2{static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
  };
  auto fingerAt = [this](float x, float y) { return Vec2{x * pixelW_, y * pixelH_}; };
  switch (e.type) {
    case SDL_TEXTINPUT:
      in.typeText(e.text.text);
      return true;
    case SDL_DROPFILE:
      // SDL hands the path over; it is ours to free.
      if (e.drop.file) {
        in.dropFile(e.drop.file);
        SDL_free(e.drop.file);
      }
      return true;
    case SDL_DROPTEXT:
      // Dropped text is no file; its copy is freed all the same.
      SDL_free(e.drop.file);
      return false;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      in.mouseMove(mouseAt(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const auto b = buttonOf(e.button.button);
      if (!b) return false;
      in.mouseMove(mouseAt(e.button.x, e.button.y));
      in.mouseButton(*b, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float y = static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      in.wheel(y);
      return true;
    }
    case SDL_FINGERDOWN:
      in.touchBegin(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      in.touchMove(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      in.touchMove(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y));
      in.touchEnd(e.tfinger.fingerId);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto k = keyOf(e.key.keysym.sym);
      if (!k) return false;
      // A repeat is no new press, but typing counts it (a held Backspace keeps deleting).
      if (e.key.repeat) {
        if (e.type != SDL_KEYDOWN) return false;
        in.keyRepeat(*k);
        return true;
      }
      in.key(*k, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        in.mouseLeft();
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        in.releaseAll();
        return true;
      }
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      in.releaseAll();
      return true;
    default:
      return false;
  }
}

void showScreenKeyboard(bool shown) {
  // Where there is no screen keyboard this only switches the input method's text events.
  if (shown) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace sb
