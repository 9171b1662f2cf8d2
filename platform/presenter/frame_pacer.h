// Limits how often a host shows the screen: the layer may present after
// every message, but a display shows at most one frame per refresh interval.
// A screen offered too early stays pending and is shown once its slot comes.
#pragma once

#include <chrono>

namespace win::presenter {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration interval) : interval_(interval) {}

    // A new screen exists. True when it may be shown now; otherwise it is
    // pending until dueIn() reaches zero.
    bool offer(Clock::time_point now);

    // Milliseconds (rounded up) until the pending screen may be shown, 0 when
    // it may be shown now, -1 when nothing is pending.
    int dueIn(Clock::time_point now) const;

    // Shortens a host wait of timeoutMs (-1: no limit) so that it ends when
    // the pending screen is due.
    int boundWait(int timeoutMs, Clock::time_point now) const;

    // The pending screen, if any is due, is being shown: true then.
    bool takeDue(Clock::time_point now);

    long framesShown() const { return framesShown_; }

  private:
    void markShown(Clock::time_point now);

    const Clock::duration interval_;
    Clock::time_point lastShown_{};
    bool anyShown_ = false;
    bool pending_ = false;
    long framesShown_ = 0;
};

}  // namespace win::presenter
