// A fixture for window-core tests: a window class whose procedure records
// every message (and lets a test answer some itself), plus helpers to pump
// the queue and to feed host input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/base/host.h"
#include "platform/user/user.h"

namespace win::testing {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class UserTest : public ::testing::Test {
  protected:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    void SetUp() override;
    void TearDown() override;

    // Classes "Recorder" (no class style) and "DoubleClicker" (CS_DBLCLKS),
    // both with a white background brush.
    HWND makeWindow(DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                    LPCSTR className = "Recorder", HMENU menuOrId = nullptr);
    // Retrieves and dispatches until nothing is left; returns how many messages.
    int pump();
    int count(HWND hwnd, UINT message) const;
    std::vector<Logged> messagesFor(HWND hwnd, UINT message) const;
    std::vector<UINT> sequence(HWND hwnd) const;
    void clearLog() { log().clear(); }

    void press(int x, int y, host::MouseButton button = host::MouseButton::Left);
    void release(int x, int y, host::MouseButton button = host::MouseButton::Left);
    void click(int x, int y, host::MouseButton button = host::MouseButton::Left);
    void moveMouse(int x, int y);
    void key(UINT vk);  // press and release
    std::uint32_t screenPixel(int x, int y);

    static std::vector<Logged>& log();
    static Handler& handler();

  private:
    static LRESULT recorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace win::testing
