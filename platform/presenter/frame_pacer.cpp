/*
 * Decides when a screen may be shown. offer either shows at once or marks the screen pending; the
 * host then sleeps no longer than boundWait allows and calls takeDue, which starts the next
 * interval.
 */
#include "platform/presenter/frame_pacer.h"

namespace win::presenter {

bool FramePacer::offer(Clock::time_point now) {
    if (!anyShown_ || now - lastShown_ >= interval_) {
        markShown(now);
        return true;
    }
    pending_ = true;
    return false;
}

int FramePacer::dueIn(Clock::time_point now) const {
    if (!pending_) {
        return -1;
    }
    const auto left = lastShown_ + interval_ - now;
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    // Rounded up, because 0.4 ms cut to 0 would report the screen as due too early.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

int FramePacer::boundWait(int timeoutMs, Clock::time_point now) const {
    const int due = dueIn(now);
    if (due < 0) {
        return timeoutMs;
    }
    return timeoutMs < 0 || due < timeoutMs ? due : timeoutMs;
}

bool FramePacer::takeDue(Clock::time_point now) {
    if (dueIn(now) != 0) {
        return false;
    }
    markShown(now);
    return true;
}

void FramePacer::markShown(Clock::time_point now) {
    lastShown_ = now;
    anyShown_ = true;
    pending_ = false;
    ++framesShown_;
}

}  // namespace win::presenter
