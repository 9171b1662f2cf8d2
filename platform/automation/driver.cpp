/*
 * Passes one action at a time from the script thread to the UI thread through action_ and phase_,
 * which mutex_ guards and changed_ announces. run() queues an action and blocks; waitForEvents()
 * takes it at idle, runs it with the mutex released and marks it Ran. The next idle pass turns Ran
 * into Settled, which lets run() return true. The input methods wrap their injections in run(), so
 * they need start() first and fail after finish().
 */
#include "platform/automation/driver.h"

#include <algorithm>
#include <cstdlib>

#include "platform/user/keys.h"
#include "platform/user/user.h"

namespace win::automation {

namespace {

// While waiting for the script, host input is still polled this often.
constexpr auto kPollSlice = std::chrono::milliseconds(10);
// Even an unlimited wait returns this often, so the layer notices a signal.
constexpr int kLongestWaitMs = 100;

void Mouse(host::MouseAction action, host::MouseButton button, int x, int y, int wheel = 0) {
    host::InjectMouse({action, button, x, y, wheel});
}

void PressKey(UINT vk) {
    host::InjectKey(vk, true);
    host::InjectKey(vk, false);
}

}  // namespace

Driver::~Driver() {
    finish();
}

void Driver::start(ScriptBody script) {
    // The driver is in place before the thread exists, so the script's first action already has a
    // wait to be taken from.
    host::SetBackend(this);
    started_ = true;
    thread_ = std::thread([this, script = std::move(script)] {
        script(*this);
        std::lock_guard lock(mutex_);
        scriptDone_ = true;
        changed_.notify_all();
    });
}

void Driver::finish() {
    // The destructor calls finish() again after an explicit call; this makes the second one do
    // nothing.
    if (!started_) {
        return;
    }
    {
        // The flag wakes a script blocked in run(), waitUntil() or sleep(). The lock must be
        // released before the join, because the script thread takes the same mutex to set
        // scriptDone_.
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    host::SetBackend(&inner_);
    started_ = false;
}

bool Driver::scriptDone() const {
    std::lock_guard lock(mutex_);
    return scriptDone_;
}

bool Driver::ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

bool Driver::run(std::function<void()> action) {
    std::unique_lock lock(mutex_);
    if (ended_) {
        return false;
    }
    action_ = std::move(action);
    phase_ = Phase::Queued;
    changed_.notify_all();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    changed_.wait_until(lock, deadline, [this] { return phase_ == Phase::Settled || ended_; });
    // The action may refer to the caller's locals: never return while it runs.
    changed_.wait(lock, [this] { return phase_ != Phase::Running; });
    // A phase still Queued means the action never ran, and clearing it below withdraws it. Ran
    // without Settled counts as success only once the program has ended, since no further idle
    // pass may come. Otherwise it gives false, so false after a timeout does not prove that the
    // action had no effect.
    const bool ran = phase_ == Phase::Ran || phase_ == Phase::Settled;
    const bool settled = phase_ == Phase::Settled || (ran && ended_);
    action_ = nullptr;
    phase_ = Phase::Empty;
    return settled;
}

bool Driver::takeAction(std::function<void()>* action) {
    std::lock_guard lock(mutex_);
    // Getting here again after Ran means the UI has gone idle once more, so the action's
    // consequences are handled.
    if (phase_ == Phase::Ran) {
        phase_ = Phase::Settled;
        changed_.notify_all();
    }
    if (phase_ != Phase::Queued) {
        return false;
    }
    *action = std::move(action_);
    // Running holds run() back even past its deadline, until markRan().
    phase_ = Phase::Running;
    return true;
}

void Driver::markRan() {
    std::lock_guard lock(mutex_);
    phase_ = Phase::Ran;
    changed_.notify_all();
}

void Driver::noteActivity() {
    // Compared with the last count, so waiting scripts are woken only when messages were taken in
    // between.
    const std::uint64_t taken = host::MessagesTaken();
    std::lock_guard lock(mutex_);
    if (taken != activity_) {
        activity_ = taken;
        changed_.notify_all();
    }
}

void Driver::waitForEvents(int timeoutMs) {
    noteActivity();
    // A negative timeout means no limit: -1 and 500 both become 100, while 30 stays 30.
    const int waitMs = timeoutMs < 0 || timeoutMs > kLongestWaitMs ? kLongestWaitMs : timeoutMs;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    while (true) {
        if (!host::IsIdle()) {
            return;
        }
        std::function<void()> action;
        if (takeAction(&action)) {
            // Called without mutex_, so the script thread's side can still take the lock
            // meanwhile.
            action();
            markRan();
            // The layer handles what the action caused; the next idle wait settles it.
            return;
        }
        // The real host is polled without blocking; the waiting is done on changed_ below, where a
        // newly queued action wakes this thread at once.
        inner_.waitForEvents(0);
        if (!host::IsIdle()) {
            return;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return;
        }
        const auto until = std::min(deadline, now + kPollSlice);
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, until, [this] { return phase_ == Phase::Queued; });
    }
}

bool Driver::waitUntil(const std::function<bool()>& predicate, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        std::uint64_t seen = 0;
        const std::optional<bool> holds = query([&] {
            // Read in the same action as the predicate, so a message handled after this look makes
            // activity_ differ from seen and brings the next look forward.
            seen = host::MessagesTaken();
            return predicate();
        });
        if (!holds) {
            return false;
        }
        if (*holds) {
            return true;
        }
        // Checked after a look, so the predicate is tried even with a timeout of 0. Each query
        // waits by the action timeout, so the call can outlast timeoutMs.
        const auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto recheck =
            std::min(deadline, now + std::chrono::milliseconds(kOutsideChangeRecheckMs));
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, recheck, [&] { return activity_ != seen || ended_; });
    }
}

void Driver::sleep(int ms) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return ended_; });
}

bool Driver::move(int x, int y) {
    return run([x, y] { Mouse(host::MouseAction::Move, host::MouseButton::None, x, y); });
}

// All presses go out in one action, with no idle wait between them that could stretch a double
// click apart.
bool Driver::clickAt(int x, int y, host::MouseButton button, int presses) {
    return run([x, y, button, presses] {
        Mouse(host::MouseAction::Move, host::MouseButton::None, x, y);
        for (int i = 0; i < presses; ++i) {
            Mouse(host::MouseAction::Press, button, x, y);
            Mouse(host::MouseAction::Release, button, x, y);
        }
    });
}

void Driver::waitOutDoubleClickTime(int x, int y, host::MouseButton button) {
    // Asked once on the UI thread and kept; a failed query leaves a rule of zeros for good. These
    // click fields are used without the mutex, so clicks belong on the script thread alone.
    if (!doubleClick_) {
        doubleClick_ = query([] {
                           return DoubleClickRule{static_cast<int>(GetDoubleClickTime()),
                                                  GetSystemMetrics(SM_CXDOUBLECLK),
                                                  GetSystemMetrics(SM_CYDOUBLECLK)};
                       }).value_or(DoubleClickRule{});
    }
    const bool near = std::abs(x - lastClickAt_.x) <= doubleClick_->width &&
                      std::abs(y - lastClickAt_.y) <= doubleClick_->height;
    // lastButton_ starts as None, so a first left click does not wait.
    if (button != lastButton_ || !near) {
        return;
    }
    // With a double-click time of 500 ms, a click 200 ms after the last one sleeps 301 ms.
    // Rounding up keeps a fraction of a millisecond from ending the wait early.
    const auto apart = lastClick_ + std::chrono::milliseconds(doubleClick_->ms + 1);
    const auto now = Clock::now();
    if (now < apart) {
        sleep(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(apart - now).count()));
    }
}

void Driver::rememberClick(int x, int y, host::MouseButton button) {
    lastClick_ = Clock::now();
    lastClickAt_ = {x, y};
    lastButton_ = button;
}

bool Driver::click(int x, int y, host::MouseButton button) {
    waitOutDoubleClickTime(x, y, button);
    const bool done = clickAt(x, y, button, 1);
    // Remembered even on failure, since an action that missed its deadline may still have clicked.
    rememberClick(x, y, button);
    return done;
}

bool Driver::doubleClick(int x, int y, host::MouseButton button) {
    waitOutDoubleClickTime(x, y, button);
    const bool done = clickAt(x, y, button, 2);
    rememberClick(x, y, button);
    return done;
}

// The four events are injected in one action, so the program sees the button go down and up
// without an idle wait between.
bool Driver::drag(int fromX, int fromY, int toX, int toY) {
    return run([=] {
        Mouse(host::MouseAction::Move, host::MouseButton::None, fromX, fromY);
        Mouse(host::MouseAction::Press, host::MouseButton::Left, fromX, fromY);
        Mouse(host::MouseAction::Move, host::MouseButton::None, toX, toY);
        Mouse(host::MouseAction::Release, host::MouseButton::Left, toX, toY);
    });
}

bool Driver::wheel(int x, int y, int delta) {
    return run([=] {
        Mouse(host::MouseAction::Move, host::MouseButton::None, x, y);
        Mouse(host::MouseAction::Wheel, host::MouseButton::None, x, y, delta);
    });
}

bool Driver::key(const KeyChord& chord) {
    return run([chord] {
        const UINT modifiers[] = {chord.ctrl ? VK_CONTROL : 0u, chord.alt ? VK_MENU : 0u,
                                  chord.shift ? VK_SHIFT : 0u};
        for (UINT vk : modifiers) {
            if (vk != 0) {
                host::InjectKey(vk, true);
            }
        }
        host::InjectKey(chord.vk, true);
        const std::string typed = TypedBy(chord);
        if (!typed.empty()) {
            host::InjectText(typed);
        }
        host::InjectKey(chord.vk, false);
        // Modifiers are released in reverse order: Ctrl, Alt, Shift go down, then Shift, Alt, Ctrl
        // come up. Unused ones are 0 and skipped.
        for (auto vk = std::rbegin(modifiers); vk != std::rend(modifiers); ++vk) {
            if (*vk != 0) {
                host::InjectKey(*vk, false);
            }
        }
    });
}

bool Driver::type(std::string_view text) {
    return run([text = std::string(text)] {
        std::size_t start = 0;
        // Runs one step past the end to flush the last stretch of text. For "ab\n", i = 2 injects
        // "ab" and presses Enter, and i = 3 finds nothing left.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const char c = i < text.size() ? text[i] : '\0';
            const UINT vk = c == '\n' ? VK_RETURN : c == '\t' ? VK_TAB : c == '\b' ? VK_BACK : 0;
            if (vk == 0 && i < text.size()) {
                continue;
            }
            if (i > start) {
                host::InjectText(std::string_view(text).substr(start, i - start));
            }
            if (vk != 0) {
                PressKey(vk);
            }
            start = i + 1;
        }
    });
}

bool Driver::resize(int width, int height) {
    // Waits for idle like the input actions, so on true the program has already dealt with the new
    // size.
    return run([width, height] { host::ResizeScreen(width, height); });
}

bool Driver::requestClose() {
    return run([] { host::InjectQuitRequest(); });
}

}  // namespace win::automation
