/*
 * Runs windows whose procedure writes each message to a shared log, then offers it to a handler
 * the test may set, and otherwise leaves it to DefWindowProc. Tests create windows, inject mouse
 * and key input in screen coordinates, and call pump() to have it delivered. They then query the
 * log or read pixels from the composed screen. The log and the handler are static and shared by
 * the tests, so setup and teardown both reset them.
 */
#include "tests/platform/user/user_test_support.h"

#include "platform/gdi/gdi.h"

namespace win::testing {

// A window procedure gets no fixture object, so the log has to be reachable from a static
// function.
std::vector<Logged>& UserTest::log() {
    static std::vector<Logged> messages;
    return messages;
}

UserTest::Handler& UserTest::handler() {
    static Handler h;
    return h;
}

// Logged before the handler runs, so a message the handler answers still counts, and messages sent
// from inside it appear after the one that caused them. An empty answer means the default handling
// goes ahead.
LRESULT UserTest::recorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    log().push_back({hwnd, message, wParam, lParam});
    if (handler()) {
        if (auto answer = handler()(hwnd, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void UserTest::SetUp() {
    host::ResizeScreen(1024, 768);
    // The classes share procedure and brush. They differ in CS_DBLCLKS, without which a window
    // gets no double-click messages.
    for (auto [name, style] : {std::pair{"Recorder", 0u}, std::pair{"DoubleClicker", CS_DBLCLKS}}) {
        WNDCLASS wc;
        wc.style = style;
        wc.lpfnWndProc = recorderProc;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    log().clear();
    handler() = nullptr;
}

void UserTest::TearDown() {
    // Cleared first, as it may refer to locals of the test that just ended, and destroying windows
    // sends messages.
    handler() = nullptr;
    // Asks for the first top-level window afresh each time, because destroying one may take owned
    // windows with it.
    while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD))
        DestroyWindow(top);
    pump();
    // Key state outlives a test, so held keys are let go here. The second pump takes these
    // releases from the queue, and the classes go once no window uses them.
    for (UINT vk = 0; vk < 256; ++vk) {
        if (GetKeyState(static_cast<int>(vk)) < 0)
            host::InjectKey(vk, false);
    }
    pump();
    UnregisterClass("Recorder", nullptr);
    UnregisterClass("DoubleClicker", nullptr);
    log().clear();
}

HWND UserTest::makeWindow(DWORD style, int x, int y, int width, int height, HWND parent,
                          LPCSTR className, HMENU menuOrId) {
    return CreateWindow(className, "Test", style, x, y, width, height, parent, menuOrId, nullptr,
                        nullptr);
}

// Delivers messages until the queue is empty and returns how many it took, WM_QUIT included. The
// limit stops a test whose window keeps asking for paint from hanging.
int UserTest::pump() {
    MSG msg;
    int n = 0;
    while (n < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++n;
        // A quit doesn't end the loop: messages behind it are still delivered.
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return n;
}

int UserTest::count(HWND hwnd, UINT message) const {
    return static_cast<int>(messagesFor(hwnd, message).size());
}

// Returns copies in order of arrival, so the result stays valid when the log is cleared.
std::vector<Logged> UserTest::messagesFor(HWND hwnd, UINT message) const {
    std::vector<Logged> found;
    for (const Logged& m : log()) {
        if (m.hwnd == hwnd && m.message == message)
            found.push_back(m);
    }
    return found;
}

std::vector<UINT> UserTest::sequence(HWND hwnd) const {
    std::vector<UINT> found;
    for (const Logged& m : log()) {
        if (m.hwnd == hwnd)
            found.push_back(m.message);
    }
    return found;
}

// Injects and returns; the window sees nothing until messages are pumped.
void UserTest::press(int x, int y, host::MouseButton button) {
    host::InjectMouse({host::MouseAction::Press, button, x, y, 0});
}

void UserTest::release(int x, int y, host::MouseButton button) {
    host::InjectMouse({host::MouseAction::Release, button, x, y, 0});
}

void UserTest::click(int x, int y, host::MouseButton button) {
    press(x, y, button);
    release(x, y, button);
}

void UserTest::moveMouse(int x, int y) {
    host::InjectMouse({host::MouseAction::Move, host::MouseButton::None, x, y, 0});
}

void UserTest::key(UINT vk) {
    host::InjectKey(vk, true);
    host::InjectKey(vk, false);
}

// Composes the screen anew on each call, so it shows the current state without a pump.
std::uint32_t UserTest::screenPixel(int x, int y) {
    return host::ComposeScreen().at(x, y);
}

}  // namespace win::testing
