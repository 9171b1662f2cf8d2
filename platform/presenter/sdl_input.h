// Turns SDL events into the layer's input: mouse positions from window units
// to desktop pixels, keys to virtual-key codes, text input to typed text,
// and the window's close button to a quit request.
#pragma once

#include <SDL2/SDL_events.h>

#include <bitset>

#include "platform/presenter/input_sink.h"

namespace win::presenter {

class SdlInput {
  public:
    explicit SdlInput(InputSink& sink) : sink_(sink) {}

    // Desktop pixel = window unit * pixelsPerPoint / scale.
    void setGeometry(int pixelsPerPoint, int scale);

    // Input events are forwarded; others are ignored.
    void translate(const SDL_Event& event);

    // The host window lost the keyboard: keys held now will never report
    // their release, so release them, or Alt would stay down after Alt+Tab.
    void releaseHeldKeys();

  private:
    void mouseMotion(const SDL_MouseMotionEvent& motion);
    void mouseButton(const SDL_MouseButtonEvent& button);
    void mouseWheel(const SDL_MouseWheelEvent& wheel);
    void keyboard(const SDL_KeyboardEvent& key);
    void textInput(const SDL_TextInputEvent& text);
    int toDesktop(int windowUnits) const;

    InputSink& sink_;
    int pixelsPerPoint_ = 1;
    int scale_ = 1;
    int lastX_ = 0;
    int lastY_ = 0;
    std::bitset<256> held_;
};

}  // namespace win::presenter
