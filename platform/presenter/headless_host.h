// The host when there is no display (or under tests): the same paced code
// path as the SDL2 presenter minus the window. Input comes only from the
// automation driver; the clipboard lives in memory.
#pragma once

#include <string>

#include "platform/presenter/paced_host.h"

namespace win::presenter {

class HeadlessHost final : public PacedHost {
  public:
    explicit HeadlessHost(std::chrono::nanoseconds refreshInterval = kDefaultRefreshInterval)
        : PacedHost(refreshInterval) {}

    void setCursor(const host::CursorImage* cursor) override { cursor_ = cursor; }
    void setClipboardText(std::string_view utf8) override { clipboard_.assign(utf8); }
    std::string clipboardText() override { return clipboard_; }

    const host::CursorImage* cursor() const { return cursor_; }

  private:
    void show(const Surface&) override {}
    void waitForInput(int timeoutMs) override;

    const host::CursorImage* cursor_ = nullptr;
    std::string clipboard_;
};

}  // namespace win::presenter
