// The host the layer starts with: no window, no pointer; waiting sleeps
// until the timeout or a signal; the clipboard lives in memory.
#pragma once

#include <string>

#include "platform/base/host.h"

namespace win::user {

class HeadlessBackend : public host::Backend {
  public:
    void waitForEvents(int timeoutMs) override;
    void present(const Surface&) override {}
    void setCursor(const host::CursorImage*) override {}
    void setClipboardText(std::string_view utf8) override { clipboard_ = utf8; }
    std::string clipboardText() override { return clipboard_; }

  private:
    std::string clipboard_;
};

}  // namespace win::user
