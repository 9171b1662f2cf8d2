// Mouse and keyboard routing, double clicks, capture, focus, disabled windows.
#include "platform/resources/resources.h"
#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

// Injects mouse and keyboard events through the host, lets pump deliver them, then reads the log
// to see which window got which message.
class Input : public UserTest {
  protected:
    // A pop-up at (100, 100), 200 x 100, with no frame: client = screen - 100.
    HWND target(LPCSTR className = "Recorder") {
        HWND hwnd = makeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, className);
        pump();
        // Drops the messages of creation and first showing, so counts in a test start from its own
        // input.
        clearLog();
        return hwnd;
    }

    // Keeps the client-area mouse messages in order of arrival. WM_SETCURSOR and WM_NCHITTEST lie
    // outside the range and drop out.
    std::vector<UINT> mouseMessages(HWND hwnd) {
        std::vector<UINT> found;
        for (UINT m : sequence(hwnd)) {
            if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST)
                found.push_back(m);
        }
        return found;
    }
};

TEST_F(Input, MouseGoesToTheWindowUnderThePointerInClientCoordinates) {
    HWND back = target();
    HWND child = makeWindow(WS_CHILD | WS_VISIBLE, 50, 20, 40, 40, back);
    pump();
    clearLog();
    // The child's corner is at screen (150, 120), being 100 + 50 and 100 + 20, so this press
    // arrives as (10, 10) in the child.
    click(160, 130);
    // Misses the child and lands at (10, 10) of the pop-up itself.
    click(110, 110);
    pump();
    auto childDown = messagesFor(child, WM_LBUTTONDOWN);
    ASSERT_EQ(childDown.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(childDown[0].lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(childDown[0].lParam), 10);
    EXPECT_EQ(childDown[0].wParam & MK_LBUTTON, MK_LBUTTON);
    auto backDown = messagesFor(back, WM_LBUTTONDOWN);
    ASSERT_EQ(backDown.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(backDown[0].lParam), 10);
    auto cursorAsks = messagesFor(back, WM_SETCURSOR);
    ASSERT_EQ(cursorAsks.size(), 4u) << "its own two, and two its child passed up";
    // The wParam names the window under the pointer, not the one being asked. The first two
    // requests therefore still name the child, although the parent received them.
    EXPECT_EQ(WParamToHandle<HWND>(cursorAsks[0].wParam), child);
    EXPECT_EQ(WParamToHandle<HWND>(cursorAsks[2].wParam), back);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(cursorAsks[2].lParam)), HTCLIENT);
}

TEST_F(Input, AWindowThatAnswersTransparentLetsThePressThroughToTheSiblingBeneath) {
    HWND dialog = target();
    HWND group = makeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, dialog);
    HWND radio = makeWindow(WS_CHILD | WS_VISIBLE, 20, 20, 50, 20, dialog);
    // Answers the hit test for the group alone. Returning nullopt leaves the other messages to
    // their usual handling.
    handler() = [group](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == group && message == WM_NCHITTEST)
            return HTTRANSPARENT;
        return std::nullopt;
    };
    pump();
    clearLog();
    click(130, 130);  // on the radio button, under the group box
    // Here the transparent answer finds no sibling below, so the press goes to the dialog.
    click(180, 180);  // inside the group box only
    pump();
    EXPECT_EQ(count(radio, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(count(group, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(count(dialog, WM_LBUTTONDOWN), 1);
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskForThem) {
    struct Case {
        LPCSTR className;
        bool rightButton;
        std::vector<UINT> expected;
    };
    // The second press, one pixel away, turns into a double click where the class asks for it and
    // stays a plain press for Recorder. The release follows in either case.
    const Case cases[] = {
        {"DoubleClicker", false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"DoubleClicker", true, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}},
        {"Recorder", false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        HWND hwnd = target(c.className);
        auto button = c.rightButton ? host::MouseButton::Right : host::MouseButton::Left;
        click(150, 150, button);
        click(151, 150, button);
        pump();
        EXPECT_EQ(mouseMessages(hwnd), c.expected) << c.className;
        // Each case puts its window in the same place, so the old one must go before the next is
        // made.
        DestroyWindow(hwnd);
    }
}

// Two ways to miss a double click: first 10 pixels between the presses, then too much time between
// them.
TEST_F(Input, PressesTooFarApartOrTooLateAreTwoClicks) {
    HWND hwnd = target("DoubleClicker");
    click(150, 150);
    click(160, 150);
    pump();
    EXPECT_EQ(count(hwnd, WM_LBUTTONDBLCLK), 0);
    SetDoubleClickTime(1);
    // This press is 10 pixels from the previous one, so it cannot pair with it and starts a new
    // click.
    click(150, 150);
    DWORD start = GetTickCount();
    // Spins for at least 5 ms, well over the 1 ms limit just set.
    while (GetTickCount() - start < 5) {
    }
    click(150, 150);
    pump();
    // The setting is not tied to this window, so it goes back to the usual 500 ms before the
    // check.
    SetDoubleClickTime(500);
    EXPECT_EQ(count(hwnd, WM_LBUTTONDBLCLK), 0);
}

TEST_F(Input, CaptureKeepsTheMouseOutsideTheWindow) {
    HWND hwnd = target();
    HWND other = makeWindow(WS_POPUP | WS_VISIBLE, 400, 400, 50, 50);
    pump();
    SetCapture(hwnd);
    EXPECT_EQ(GetCapture(), hwnd);
    moveMouse(420, 420);
    pump();
    auto moves = messagesFor(hwnd, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // Coordinates stay relative to the capturing window even outside it: 420 - 100 = 320, beyond
    // its width of 200.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 320);
    EXPECT_EQ(count(other, WM_MOUSEMOVE), 0);
    ReleaseCapture();
    // Without capture the pointer's own position decides again, and the other window gets the
    // move.
    moveMouse(421, 420);
    pump();
    EXPECT_EQ(count(other, WM_MOUSEMOVE), 1);
}

// Keys must reach the focused child and not its parent. Between Alt down and Alt up they become
// system keys, and F10 is a system key without Alt.
TEST_F(Input, KeysGoToTheFocusWithAltMakingSystemKeys) {
    HWND hwnd = target();
    HWND child = makeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd);
    SetFocus(child);
    pump();
    clearLog();
    key(VK_NEXT);
    host::InjectKey(VK_MENU, true);
    key('F');
    host::InjectKey(VK_MENU, false);
    key(VK_F10);
    pump();
    std::vector<UINT> keys;
    std::vector<WPARAM> codes;
    // Fills two lists in step, so entry n of codes belongs to entry n of keys.
    for (const Logged& m : log()) {
        if (m.hwnd == child && m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) {
            keys.push_back(m.message);
            codes.push_back(m.wParam);
        }
    }
    std::vector<UINT> expected{WM_KEYDOWN,  WM_KEYUP,    WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR,
                               WM_SYSKEYUP, WM_SYSKEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};
    EXPECT_EQ(keys, expected);
    // The fifth entry is the WM_SYSCHAR that translating Alt+F makes: a lower-case f, since Shift
    // is not held. The key messages around it carry the key code 'F'.
    std::vector<WPARAM> expectedCodes{VK_NEXT, VK_NEXT, VK_MENU, 'F',   'f',
                                      'F',     VK_MENU, VK_F10,  VK_F10};
    EXPECT_EQ(codes, expectedCodes);
    EXPECT_EQ(count(hwnd, WM_KEYDOWN), 0);
}

TEST_F(Input, TranslateMakesControlCharactersAndTextArrivesAsCharacters) {
    HWND hwnd = target();
    SetFocus(hwnd);
    pump();
    clearLog();
    key(VK_RETURN);
    key(VK_ESCAPE);
    key(VK_BACK);
    host::InjectKey(VK_CONTROL, true);
    key('C');
    host::InjectKey(VK_CONTROL, false);
    key('A');  // a printable key gives no character by itself: the host sends text
    host::InjectText("h\xC3\xA9");
    pump();
    std::vector<WPARAM> chars;
    for (const Logged& m : messagesFor(hwnd, WM_CHAR))
        chars.push_back(m.wParam);
    // Enter, Escape and Backspace give their control codes, and Ctrl+C gives 3, the place of C in
    // the alphabet. The key A adds nothing. The é arrives as two messages, one for each UTF-8
    // byte.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'\r', 0x1B, '\b', 3, 'h', 0xC3, 0xA9}));
}

TEST_F(Input, KeyStateFollowsPressesAndToggles) {
    target();
    host::InjectKey(VK_CONTROL, true);
    // The key state changes as the messages are taken from the queue, so it is read after pumping.
    pump();
    // The top bit of the 16-bit result means held down, which makes the value negative.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    host::InjectKey(VK_CONTROL, false);
    pump();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    // The low bit is the toggle. Caps Lock may already be on, so the test compares with the
    // earlier value instead of a fixed one.
    int toggled = GetKeyState(VK_CAPITAL) & 1;
    key(VK_CAPITAL);
    pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, toggled ^ 1);
}

TEST_F(Input, DisabledWindowsGetNoInput) {
    HWND hwnd = target();
    HWND child = makeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hwnd);
    SetFocus(child);
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "disabling the focus window takes the focus away";
    pump();
    clearLog();
    click(110, 110);
    pump();
    EXPECT_EQ(count(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(count(hwnd, WM_LBUTTONDOWN), 1) << "the press falls through to the parent";
    EnableWindow(hwnd, FALSE);
    // Tries to give the disabled window the focus, so that the key press below has its best chance
    // of arriving.
    SetFocus(hwnd);
    clearLog();
    // Client (150, 50), outside the child, so the parent itself is what the press hits.
    click(250, 150);
    key('X');
    pump();
    EXPECT_EQ(count(hwnd, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(count(hwnd, WM_KEYDOWN), 0);
    EXPECT_FALSE(IsWindowEnabled(hwnd));
}

TEST_F(Input, FocusChangesSendKillThenSetFocus) {
    HWND hwnd = target();
    HWND a = makeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd);
    HWND b = makeWindow(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, hwnd);
    SetFocus(a);
    clearLog();
    EXPECT_EQ(SetFocus(b), a);
    // Read without pumping: both messages are sent inside SetFocus, not queued. Each carries the
    // other window in its wParam.
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].hwnd, a);
    EXPECT_EQ(log()[0].message, WM_KILLFOCUS);
    EXPECT_EQ(WParamToHandle<HWND>(log()[0].wParam), b);
    EXPECT_EQ(log()[1].hwnd, b);
    EXPECT_EQ(log()[1].message, WM_SETFOCUS);
    EXPECT_EQ(WParamToHandle<HWND>(log()[1].wParam), a);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(Input, TheCursorFollowsTheClassCursorAndTheArrowElsewhere) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = "TextArea";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND text = CreateWindow("TextArea", "", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100, nullptr,
                             nullptr, nullptr, nullptr);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    struct Step {
        int x, y;
        bool disable;
        HCURSOR expected;
    };
    // Goes onto the window, off it and back. The third step restores the I-beam, so the last one
    // starts from a cursor that must change when the window is disabled.
    const Step steps[] = {{150, 150, false, wc.hCursor},
                          {500, 500, false, arrow},
                          {150, 150, false, wc.hCursor},
                          {151, 150, true, arrow}};
    for (const Step& s : steps) {
        if (s.disable)
            EnableWindow(text, FALSE);
        moveMouse(s.x, s.y);
        pump();
        EXPECT_EQ(GetCursor(), s.expected) << s.x << "," << s.y;
    }
    DestroyWindow(text);
    // A class still used by a window cannot be unregistered, so the window is destroyed first.
    UnregisterClass("TextArea", nullptr);
}

TEST_F(Input, TheWheelGoesToTheFocus) {
    HWND hwnd = target();
    HWND child = makeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd);
    SetFocus(child);
    clearLog();
    // The pointer is at (500, 500), away from both windows, so the focus alone can explain who
    // gets the wheel.
    host::InjectMouse({host::MouseAction::Wheel, host::MouseButton::None, 500, 500, -120});
    pump();
    auto wheel = messagesFor(child, WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);
    // The high word is unsigned, and -120 reads there as 65416. The cast brings the sign back.
    EXPECT_EQ(static_cast<std::int16_t>(HIWORD(wheel[0].wParam)), -120);
    EXPECT_EQ(count(hwnd, WM_MOUSEWHEEL), 1) << "passed up by DefWindowProc";
}

TEST_F(Input, GetMessageForOneWindowLeavesTheOthers) {
    HWND a = target();
    HWND b = makeWindow(WS_POPUP, 0, 0, 10, 10);
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER + 1, 0, 0);
    MSG msg;
    // The message for a was posted earlier, but the window filter passes over it and leaves it in
    // the queue.
    ASSERT_TRUE(GetMessage(&msg, b, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
}

TEST_F(Input, CursorPositionAndShape) {
    target();
    moveMouse(123, 45);
    pump();
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, 45);
    // SetCursor returns the cursor it replaces, which is used to put it back. A null cursor is a
    // valid setting.
    HCURSOR previous = SetCursor(nullptr);
    EXPECT_EQ(GetCursor(), nullptr);
    SetCursor(previous);
    EXPECT_EQ(GetCursor(), previous);
}

}  // namespace
}  // namespace win::testing
