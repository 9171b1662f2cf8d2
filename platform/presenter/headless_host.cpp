#include "platform/presenter/headless_host.h"

#include <thread>

namespace win::presenter {

namespace {
// Even an unlimited wait returns this often, so the layer notices a signal
// (SIGINT, SIGTERM) that arrived while nothing else could wake it.
constexpr int kLongestSleepMs = 100;
}  // namespace

void HeadlessHost::setCursor(const host::CursorImage* cursor) {
    if (cursor == nullptr) {
        cursor_.reset();
    } else {
        cursor_ = *cursor;
    }
}

void HeadlessHost::waitForInput(int timeoutMs) {
    if (timeoutMs == 0) {
        return;
    }
    const int sleepMs = timeoutMs < 0 || timeoutMs > kLongestSleepMs ? kLongestSleepMs : timeoutMs;
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
}

}  // namespace win::presenter
