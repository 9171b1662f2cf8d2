/*
 * Translates SDL input events into calls on the sink. The last mouse position is remembered
 * because wheel events are reported at it. held_ records the virtual keys passed on as down; key
 * releases, text input and the loss of focus all consult it. A modifier's key event must therefore
 * be translated before the text typed with it.
 */
#include "platform/presenter/sdl_input.h"

#include <cmath>

#include "platform/presenter/key_map.h"
#include "platform/user/keys.h"

namespace win::presenter {

namespace {

constexpr int kWheelStep = 120;

host::MouseButton ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return host::MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return host::MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return host::MouseButton::Middle;
        default:
            return host::MouseButton::None;
    }
}

}  // namespace

void SdlInput::setGeometry(int pixelsPerPoint, int scale) {
    // Values below 1 become 1, which keeps toDesktop from dividing by zero.
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    scale_ = scale > 0 ? scale : 1;
}

int SdlInput::toDesktop(int windowUnits) const {
    // Multiplying first keeps precision: unit 101 with 2 pixels per point and scale 3 gives 202 /
    // 3 = 67, where dividing first would give 66.
    return windowUnits * pixelsPerPoint_ / scale_;
}

void SdlInput::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouseMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            mouseWheel(event.wheel);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyboard(event.key);
            break;
        case SDL_TEXTINPUT:
            textInput(event.text);
            break;
        case SDL_QUIT:
            sink_.quit();
            break;
        default:
            break;
    }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& motion) {
    lastX_ = toDesktop(motion.x);
    lastY_ = toDesktop(motion.y);
    sink_.mouse({host::MouseAction::Move, host::MouseButton::None, lastX_, lastY_, 0});
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& button) {
    const host::MouseButton which = ButtonFor(button.button);
    // Other buttons are dropped before they can touch the remembered position.
    if (which == host::MouseButton::None) {
        return;
    }
    lastX_ = toDesktop(button.x);
    lastY_ = toDesktop(button.y);
    const auto action =
        button.state == SDL_PRESSED ? host::MouseAction::Press : host::MouseAction::Release;
    sink_.mouse({action, which, lastX_, lastY_, 0});
}

void SdlInput::mouseWheel(const SDL_MouseWheelEvent& wheel) {
    // preciseY also carries a touchpad's parts of a notch, which y rounds away.
    const float notches =
        wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    // A quarter of a notch gives 30. Movement under 1/240 of a notch rounds to 0 and sends
    // nothing.
    const int delta = static_cast<int>(std::lround(notches * kWheelStep));
    if (delta == 0) {
        return;
    }
    sink_.mouse({host::MouseAction::Wheel, host::MouseButton::None, lastX_, lastY_, delta});
}

void SdlInput::keyboard(const SDL_KeyboardEvent& key) {
    // AltGr is a shift state for typing, not the menu key.
    if (key.keysym.sym == SDLK_MODE) {
        return;
    }
    const UINT vk = VirtualKeyFor(key.keysym.sym, key.keysym.scancode);
    // held_ has 256 bits and its operator[] does not check the index, so larger codes must stop
    // here.
    if (vk == 0 || vk >= held_.size()) {
        return;
    }
    const bool down = key.state == SDL_PRESSED;
    // A release without a recorded press is dropped, such as one arriving after releaseHeldKeys
    // has already reported it. Repeated presses do pass, so key repeat reaches the sink.
    if (!down && !held_[vk]) {
        return;
    }
    held_[vk] = down;
    sink_.key(vk, down);
}

void SdlInput::textInput(const SDL_TextInputEvent& text) {
    // Ctrl+letter and Alt+letter are commands (accelerators, menus), not
    // typing. AltGr is never recorded as Alt, so it still types.
    if (text.text[0] == '\0' || held_[VK_CONTROL] || held_[VK_MENU]) {
        return;
    }
    sink_.text(text.text);
}

void SdlInput::releaseHeldKeys() {
    for (UINT vk = 0; vk < held_.size(); ++vk) {
        if (held_[vk]) {
            held_[vk] = false;
            sink_.key(vk, false);
        }
    }
}

}  // namespace win::presenter
