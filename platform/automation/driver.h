// The automation driver: a host that wraps the real one (SDL2 or headless)
// and lets a script, running on its own thread, act on the program. Every
// action is handed to the UI thread from inside waitForEvents, that is only
// when the UI is idle (nothing queued, nothing to paint), and the script
// then waits until the UI is idle again. Modal loops and network waits call
// waitForEvents too, so scripts drive them without knowing about them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>

#include "platform/automation/key_chord.h"
#include "platform/base/host.h"
#include "platform/base/types.h"

namespace win::automation {

inline constexpr int kDefaultActionTimeoutMs = 10'000;
inline constexpr int kOutsideChangeRecheckMs = 50;

class Driver final : public host::Backend {
  public:
    explicit Driver(host::Backend& inner) : inner_(inner) {}
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver() override;

    using ScriptBody = std::function<void(Driver&)>;

    // UI thread: the driver becomes the layer's host and the script starts
    // on its own thread.
    void start(ScriptBody script);
    // UI thread, once the program's loop has ended: actions still to come
    // fail at once; waits for the script to return, then gives the layer its
    // own host back.
    void finish();
    bool scriptDone() const;
    // The program's loop has ended (finish was called).
    bool ended() const;

    // ---- Script thread --------------------------------------------------
    // How long each action may wait for the UI to become idle.
    void setTimeout(int ms) { timeoutMs_ = ms; }

    // Runs action on the UI thread once it is idle and waits for idle again.
    // False when the action could not run (the UI stayed busy past the
    // timeout, or the program ended). An action must not enter a modal loop
    // itself (the script would wait for it forever): it injects input, and
    // the program's own loops then run as they would for a user.
    bool run(std::function<void()> action);

    template <typename F>
    std::optional<std::invoke_result_t<F>> query(F f) {
        std::optional<std::invoke_result_t<F>> result;
        if (!run([&] { result = f(); })) {
            return std::nullopt;
        }
        return result;
    }

    bool waitIdle() {
        return run([] {});
    }
    // Evaluates predicate on the UI thread until it holds; false at
    // timeoutMs. It is looked at again as soon as the program has handled a
    // message since, and every kOutsideChangeRecheckMs for what changes
    // outside the program (a file a child process writes).
    bool waitUntil(const std::function<bool()>& predicate, int timeoutMs);
    // Sleeps on the script thread; returns early when the program ends.
    void sleep(int ms);

    // Mouse at screen coordinates. click and doubleClick first wait out the
    // double-click time after a previous click, so two clicks stay two clicks.
    bool move(int x, int y);
    bool click(int x, int y, host::MouseButton button = host::MouseButton::Left);
    bool doubleClick(int x, int y, host::MouseButton button = host::MouseButton::Left);
    bool drag(int fromX, int fromY, int toX, int toY);
    bool wheel(int x, int y, int delta);
    // Presses and releases the chord's modifiers around the key, and types
    // what the key types, as a keyboard does.
    bool key(const KeyChord& chord);
    // Printable text arrives as typed text; '\n', '\t' and '\b' as the Enter,
    // Tab and Backspace keys.
    bool type(std::string_view text);
    bool resize(int width, int height);
    // What the host window's close button does.
    bool requestClose();

    // ---- host::Backend (UI thread) ----------------------------------------
    void waitForEvents(int timeoutMs) override;
    bool readyForFrame() override { return inner_.readyForFrame(); }
    void present(const Surface& screen) override { inner_.present(screen); }
    void setCursor(const host::CursorImage* cursor) override { inner_.setCursor(cursor); }
    void setClipboardText(std::string_view utf8) override { inner_.setClipboardText(utf8); }
    std::string clipboardText() override { return inner_.clipboardText(); }

  private:
    enum class Phase { Empty, Queued, Running, Ran, Settled };
    using Clock = std::chrono::steady_clock;

    bool takeAction(std::function<void()>* action);
    // UI thread: wakes a waitUntil when the program handled messages since.
    void noteActivity();
    void markRan();
    bool clickAt(int x, int y, host::MouseButton button, int presses);
    // So that a click does not pair with the one before into a double click:
    // waits only when it could (same button, near enough, soon enough).
    void waitOutDoubleClickTime(int x, int y, host::MouseButton button);
    void rememberClick(int x, int y, host::MouseButton button);

    host::Backend& inner_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Phase phase_ = Phase::Empty;
    std::function<void()> action_;
    bool ended_ = false;
    // host::MessagesTaken as the UI thread last reported it.
    std::uint64_t activity_ = 0;
    bool scriptDone_ = false;
    bool started_ = false;
    int timeoutMs_ = kDefaultActionTimeoutMs;
    struct DoubleClickRule {
        int ms = 0;
        int width = 0;
        int height = 0;
    };
    std::optional<DoubleClickRule> doubleClick_;
    Clock::time_point lastClick_{};
    POINT lastClickAt_;
    host::MouseButton lastButton_ = host::MouseButton::None;
};

}  // namespace win::automation
