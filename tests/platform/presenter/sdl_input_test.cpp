/*
 * Feeds hand-built SDL events to SdlInput and compares what comes out with an expected list.
 * Recorder is the sink: it turns each call into a line of text in one log, so a missing, extra or
 * misplaced call fails the comparison. The small builders fill in only the event fields the tests
 * need, and nothing goes through SDL's queue or a window. SdlInput carries state from one event to
 * the next, such as the pointer position and the held keys, so the order of the translate calls is
 * part of each test.
 */
#include "platform/presenter/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/user/keys.h"

namespace win::presenter {
namespace {

// Declared before the SdlInput in each test, so it is destroyed after the input that refers to it.
class Recorder final : public InputSink {
  public:
    void mouse(const host::MouseEvent& e) override {
        log.push_back("mouse " + std::to_string(static_cast<int>(e.action)) + " " +
                      std::to_string(static_cast<int>(e.button)) + " " + std::to_string(e.x) + "," +
                      std::to_string(e.y) + " " + std::to_string(e.wheelDelta));
    }
    void key(UINT vk, bool down) override {
        log.push_back("key " + std::to_string(vk) + (down ? " down" : " up"));
    }
    void text(std::string_view utf8) override { log.push_back("text " + std::string(utf8)); }
    void resize(int w, int h) override {
        log.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void quit() override { log.push_back("quit"); }

    std::vector<std::string> log;
};

// Must build the same text as Recorder::mouse, down to the spaces; change both together. Enum
// values are written as plain numbers, so a failed comparison shows those and not names.
std::string Mouse(host::MouseAction action, host::MouseButton button, int x, int y, int wheel) {
    return "mouse " + std::to_string(static_cast<int>(action)) + " " +
           std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + "," +
           std::to_string(y) + " " + std::to_string(wheel);
}

// The counterpart of Recorder::key, with the virtual key in decimal.
std::string Key(UINT vk, bool down) {
    return "key " + std::to_string(vk) + (down ? " down" : " up");
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Sets no pointer position, so the coordinates expected of a wheel event can only come from an
// earlier motion.
SDL_Event Wheel(float notches, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The cast drops the fraction: 0.25 becomes 0 here and survives only in preciseY. Code that
    // read y alone would lose a touchpad's small steps.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

SDL_Event KeyEvent(SDL_Keycode sym, SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event is zeroed and the copy stops one byte short, so the text stays terminated even if
    // it is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

using host::MouseAction;
using host::MouseButton;

TEST(SdlInput, MouseCoordinatesAreDesktopPixels) {
    Recorder sink;
    SdlInput input(sink);
    // Positions are multiplied by the first number and divided by the second: x 101 becomes 101 *
    // 1 / 2 = 50 with the half dropped, and y 60 becomes 30.
    input.setGeometry(1, 2);
    input.translate(Motion(101, 60));
    input.translate(Button(SDL_BUTTON_LEFT, true, 200, 100));
    input.translate(Button(SDL_BUTTON_LEFT, false, 200, 100));
    input.setGeometry(2, 2);  // a HiDPI-aware host: window units are already scaled
    input.translate(Button(SDL_BUTTON_RIGHT, true, 30, 40));
    EXPECT_EQ(sink.log, (std::vector<std::string>{
                            Mouse(MouseAction::Move, MouseButton::None, 50, 30, 0),
                            Mouse(MouseAction::Press, MouseButton::Left, 100, 50, 0),
                            Mouse(MouseAction::Release, MouseButton::Left, 100, 50, 0),
                            Mouse(MouseAction::Press, MouseButton::Right, 30, 40, 0),
                        }));
}

TEST(SdlInput, ExtraButtonsAreIgnoredAndTheWheelIs120ANotchAtTheCursor) {
    Recorder sink;
    SdlInput input(sink);
    // No setGeometry call has been made, and the position passes through unchanged. It is also the
    // one reported with the wheel events below.
    input.translate(Motion(7, 9));
    input.translate(Button(SDL_BUTTON_X1, true, 7, 9));
    input.translate(Wheel(2, false));
    // A flipped wheel has its sign turned round: 1 notch gives -120, and the -0.5 below gives +60.
    // The zero movement after this adds nothing to the log.
    input.translate(Wheel(1, true));
    input.translate(Wheel(0, false));
    // 0.25 * 120 = 30, sent at once and not saved up until a whole notch is reached.
    input.translate(Wheel(0.25f, false));  // a touchpad's part of a notch
    input.translate(Wheel(-0.5f, true));
    EXPECT_EQ(sink.log, (std::vector<std::string>{
                            Mouse(MouseAction::Move, MouseButton::None, 7, 9, 0),
                            Mouse(MouseAction::Wheel, MouseButton::None, 7, 9, 240),
                            Mouse(MouseAction::Wheel, MouseButton::None, 7, 9, -120),
                            Mouse(MouseAction::Wheel, MouseButton::None, 7, 9, 30),
                            Mouse(MouseAction::Wheel, MouseButton::None, 7, 9, 60),
                        }));
}

TEST(SdlInput, KeysRepeatAndReleaseOnlyWhatWasPressed) {
    Recorder sink;
    SdlInput input(sink);
    // A release without a press seen first is dropped, so the log starts with the Down key.
    input.translate(KeyEvent(SDLK_b, SDL_SCANCODE_B, false));  // pressed before we had focus
    input.translate(KeyEvent(SDLK_DOWN, SDL_SCANCODE_DOWN, true));
    input.translate(KeyEvent(SDLK_DOWN, SDL_SCANCODE_DOWN, true));  // auto-repeat
    input.translate(KeyEvent(SDLK_DOWN, SDL_SCANCODE_DOWN, false));
    // This key maps to virtual key 0 and must not reach the sink at all.
    input.translate(KeyEvent(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, true));
    EXPECT_EQ(sink.log, (std::vector<std::string>{Key(VK_DOWN, true), Key(VK_DOWN, true),
                                                  Key(VK_DOWN, false)}));
}

// The held state comes from the key events themselves: "b" and "c" arrive between a press and its
// release and vanish, while "a" arrives with nothing held and is passed on.
TEST(SdlInput, TextWhileCtrlOrAltIsHeldIsACommandNotTyping) {
    Recorder sink;
    SdlInput input(sink);
    input.translate(Text("a"));
    input.translate(KeyEvent(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true));
    input.translate(Text("b"));
    input.translate(KeyEvent(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false));
    input.translate(KeyEvent(SDLK_LALT, SDL_SCANCODE_LALT, true));
    input.translate(Text("c"));
    input.translate(KeyEvent(SDLK_LALT, SDL_SCANCODE_LALT, false));
    // AltGr types characters and is never the menu key.
    input.translate(KeyEvent(SDLK_MODE, SDL_SCANCODE_RALT, true));
    // One euro sign in three UTF-8 bytes. AltGr is still down, yet the text gets through and the
    // log holds no key entry for AltGr.
    input.translate(Text("\xE2\x82\xAC"));
    EXPECT_EQ(sink.log, (std::vector<std::string>{"text a", Key(VK_CONTROL, true),
                                                  Key(VK_CONTROL, false), Key(VK_MENU, true),
                                                  Key(VK_MENU, false), "text \xE2\x82\xAC"}));
}

TEST(SdlInput, LosingTheKeyboardReleasesHeldKeysOnce) {
    Recorder sink;
    SdlInput input(sink);
    input.translate(KeyEvent(SDLK_LALT, SDL_SCANCODE_LALT, true));
    input.translate(KeyEvent(SDLK_TAB, SDL_SCANCODE_TAB, true));
    // Both keys come up here, Tab before Alt in the expected log. That empties the held set, so
    // the second call sends nothing and the late Tab release below is dropped as well.
    input.releaseHeldKeys();
    input.releaseHeldKeys();
    input.translate(KeyEvent(SDLK_TAB, SDL_SCANCODE_TAB, false));
    EXPECT_EQ(sink.log, (std::vector<std::string>{Key(VK_MENU, true), Key(VK_TAB, true),
                                                  Key(VK_TAB, false), Key(VK_MENU, false)}));
}

TEST(SdlInput, TheCloseButtonAsksToQuit) {
    Recorder sink;
    SdlInput input(sink);
    SDL_Event e{};
    e.type = SDL_QUIT;
    input.translate(e);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"quit"}));
}

}  // namespace
}  // namespace win::presenter
