#include "platform/presenter/paced_host.h"

namespace win::presenter {

void PacedHost::present(const Surface& screen) {
    if (pacer_.offer(FramePacer::Clock::now())) {
        show(screen);
    }
}

void PacedHost::waitForEvents(int timeoutMs) {
    waitForInput(pacer_.boundWait(timeoutMs, FramePacer::Clock::now()));
    // The screen held back may have changed since; the layer's composition is current.
    if (pacer_.takeDue(FramePacer::Clock::now())) {
        show(host::ComposeScreen());
    }
}

}  // namespace win::presenter
