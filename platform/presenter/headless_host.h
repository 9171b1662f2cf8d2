// The host when there is no display (or under tests): the same code path as
// the SDL2 presenter minus the window. Nobody looks at its frames, so by
// default it composes the screen only when asked (a screenshot, a test);
// given a refresh interval it paces frames as a display would. Input comes
// only from the automation driver; the clipboard lives in memory.
#pragma once

#include <optional>
#include <string>

#include "platform/presenter/paced_host.h"

namespace win::presenter {

class HeadlessHost final : public PacedHost {
  public:
    HeadlessHost() : PacedHost(std::nullopt) {}
    explicit HeadlessHost(std::chrono::nanoseconds refreshInterval) : PacedHost(refreshInterval) {}

    // The layer's image lives only for the call: keep a copy.
    void setCursor(const host::CursorImage* cursor) override;
    void setClipboardText(std::string_view utf8) override { clipboard_.assign(utf8); }
    std::string clipboardText() override { return clipboard_; }

    // The shape the pointer has now; null when hidden.
    const host::CursorImage* cursor() const { return cursor_ ? &*cursor_ : nullptr; }

  private:
    void show(const Surface&) override {}
    void waitForInput(int timeoutMs) override;

    std::optional<host::CursorImage> cursor_;
    std::string clipboard_;
};

}  // namespace win::presenter
