/*
 * Decides when a composed screen is really shown: readyForFrame may claim a slot in advance, and a
 * present that gets no slot is made up for by a later wait.
 */
#include "platform/presenter/paced_host.h"

namespace win::presenter {

bool PacedHost::readyForFrame() {
    granted_ = pacer_ && pacer_->offer(FramePacer::Clock::now());
    return granted_;
}

void PacedHost::present(const Surface& screen) {
    const bool granted = granted_;
    // Cleared before showing, so one grant covers one present.
    granted_ = false;
    if (!pacer_ || granted || pacer_->offer(FramePacer::Clock::now())) {
        show(screen);
    }
}

void PacedHost::waitForEvents(int timeoutMs) {
    if (!pacer_) {
        waitForInput(timeoutMs);
        return;
    }
    waitForInput(pacer_->boundWait(timeoutMs, FramePacer::Clock::now()));
    // The layer held the screen back at our request; compose it now.
    if (pacer_->takeDue(FramePacer::Clock::now())) {
        show(host::ComposeScreen());
    }
}

}  // namespace win::presenter
