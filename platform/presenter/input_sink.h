// Where translated host input goes: the layer (host::Inject*), or a recorder
// in tests of the translation.
#pragma once

#include <string_view>

#include "platform/base/host.h"

namespace win::presenter {

class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void mouse(const host::MouseEvent& event) = 0;
    virtual void key(UINT vk, bool down) = 0;
    virtual void text(std::string_view utf8) = 0;
    virtual void resize(int width, int height) = 0;
    virtual void quit() = 0;
};

// Forwards to the layer.
InputSink& LayerInput();

}  // namespace win::presenter
