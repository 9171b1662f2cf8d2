// What the SDL2 presenter and the headless host share: presents are paced to
// the display rate, and a screen held back is shown when its slot comes, from
// inside the next wait. A host that nobody watches (no refresh interval)
// never asks for a frame: the screen is composed only when someone asks for
// it (a screenshot, a test). Subclasses only show a screen and wait for input.
#pragma once

#include <chrono>
#include <optional>

#include "platform/base/host.h"
#include "platform/presenter/frame_pacer.h"

namespace win::presenter {

inline constexpr std::chrono::nanoseconds kDefaultRefreshInterval{1'000'000'000 / 60};

class PacedHost : public host::Backend {
  public:
    void waitForEvents(int timeoutMs) final;
    bool readyForFrame() final;
    void present(const Surface& screen) final;

    long framesShown() const { return pacer_ ? pacer_->framesShown() : 0; }

  protected:
    explicit PacedHost(std::optional<std::chrono::nanoseconds> refreshInterval) {
        if (refreshInterval)
            pacer_.emplace(*refreshInterval);
    }

    virtual void show(const Surface& screen) = 0;
    // Wait up to timeoutMs (0: poll, -1: no limit) for host input and inject it.
    virtual void waitForInput(int timeoutMs) = 0;

  private:
    std::optional<FramePacer> pacer_;
    // readyForFrame said yes: the present that follows is that frame.
    bool granted_ = false;
};

}  // namespace win::presenter
