/*
 * Passes each input event straight on to the layer's matching host function, through one shared
 * sink without state.
 */
#include "platform/presenter/input_sink.h"

namespace win::presenter {

namespace {

class LayerSink final : public InputSink {
  public:
    void mouse(const host::MouseEvent& event) override { host::InjectMouse(event); }
    void key(UINT vk, bool down) override { host::InjectKey(vk, down); }
    void text(std::string_view utf8) override { host::InjectText(utf8); }
    void resize(int width, int height) override { host::ResizeScreen(width, height); }
    void quit() override { host::InjectQuitRequest(); }
};

}  // namespace

InputSink& LayerInput() {
    // Built on the first call and kept until exit, so callers may hold the reference.
    static LayerSink sink;
    return sink;
}

}  // namespace win::presenter
