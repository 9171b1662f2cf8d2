/*
 * Two window procedures share one file-wide state record. MainProc turns mouse and keyboard
 * messages into updates of that record and into window text for two child lines, and each child
 * repaints itself when its text is set. A click only invalidates the areas the marker leaves and
 * enters; the drawing happens later in WM_PAINT, which reads the same record. RegisterDemoClasses
 * has to succeed before CreateDemoWindow, which creates its window by class name, and the child
 * lines are created while the main window handles WM_CREATE.
 */
#include "examples/demo/demo_window.h"

#include <cstring>
#include <string>

#include "examples/demo/key_names.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"

namespace demo {

namespace {

using namespace win;

constexpr char kMainClass[] = "TunnelixDemo";
constexpr char kLineClass[] = "DemoLine";
constexpr int kLineHeight = 24;
constexpr int kLongestTyped = 60;
constexpr int kMargin = 16;
constexpr int kIconSpacing = 48;
// 16 + 64 = 80; the second icon row sits one kIconSpacing lower, at 128.
constexpr int kIconRowTop = kMargin + 64;
constexpr int kItemIconSpacing = 36;
// The program's own icons: the gopher, and the item types from the text
// file's to the movie's.
constexpr WORD kFirstItemIcon = kFirstItemTypeIcon;
constexpr WORD kLastItemIcon = kMovieIcon;

struct DemoState {
    HINSTANCE instance = nullptr;
    HWND lastEvent = nullptr;
    HWND typedText = nullptr;
    HFONT titleFont = nullptr;
    POINT lastClick;
    // lastClick holds a position only while this is true, so readers test it first.
    bool clicked = false;
    std::string typed;
};

// One record for the whole file, so the code serves one main window at a time: a second would
// replace the first one's handles.
DemoState state;

void SetLine(HWND line, const std::string& text) {
    SetWindowText(line, text.c_str());
}

// Each half goes through short to keep its sign: 0xFFFF reads as -1, not 65535.
std::string At(LPARAM lParam) {
    const auto x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const auto y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    return std::to_string(x) + ", " + std::to_string(y);
}

// RECT excludes its right and bottom edges, hence the + 1: with a 9-pixel marker, a click at x =
// 100 covers 96 up to but not including 105. PaintMain computes the same rectangle, and the two
// must stay equal or parts of an old marker would remain.
void InvalidateMarker(HWND window) {
    if (!state.clicked) {
        return;
    }
    RECT marker{state.lastClick.x - kMarkerSize / 2, state.lastClick.y - kMarkerSize / 2,
                state.lastClick.x + kMarkerSize / 2 + 1, state.lastClick.y + kMarkerSize / 2 + 1};
    InvalidateRect(window, &marker, TRUE);
}

// Invalidates twice: first around the old position, so the previous marker is erased, then around
// the new one. The first call must come before lastClick is overwritten; on the first click it
// does nothing.
void Clicked(HWND window, const char* what, LPARAM lParam) {
    InvalidateMarker(window);
    state.lastClick = {static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                       static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
    state.clicked = true;
    InvalidateMarker(window);
    SetLine(state.lastEvent, std::string(what) + " at " + At(lParam));
}

void KeyPressed(WPARAM vk) {
    const auto key = static_cast<UINT>(vk);
    // A modifier pressed alone leaves the line as it was; it shows up as a prefix of the next key
    // instead.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
        return;
    }
    // GetKeyState sets the high bit of its result while a key is down, which makes the value
    // negative.
    SetLine(state.lastEvent,
            "Key: " + KeyPressName(key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                                   GetKeyState(VK_MENU) < 0));
}

// The unsigned type keeps codes above 127 from turning negative and failing the comparison with
// the blank. Backspace removes the last character, and other control codes, such as Enter's 13,
// change nothing.
void CharTyped(WPARAM code) {
    const auto c = static_cast<unsigned char>(code);
    if (c == '\b') {
        if (!state.typed.empty()) {
            state.typed.pop_back();
        }
    } else if (c >= ' ') {
        state.typed.push_back(static_cast<char>(c));
        // Keeps the newest characters: the 61st typed one pushes out the first.
        if (state.typed.size() > kLongestTyped) {
            state.typed.erase(0, state.typed.size() - kLongestTyped);
        }
    } else {
        return;
    }
    SetLine(state.typedText, "Typed: " + state.typed);
}

// A null icon leaves its place empty, since the callers advance x either way.
void DrawIconIfAny(HDC dc, int x, int y, HICON icon) {
    if (icon != nullptr) {
        DrawIcon(dc, x, y, icon);
    }
}

void PaintMain(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));

    // The earlier font is selected back after the title, so the hint is drawn with it and the
    // title font is not left in the device context.
    HGDIOBJ previous = SelectObject(dc, state.titleFont);
    const char title[] = "Tunnelix";
    TextOut(dc, kMargin, kMargin, title, static_cast<int>(std::strlen(title)));
    SelectObject(dc, previous);

    const char hint[] = "Click anywhere, press a key or type: the lines below show it.";
    TextOut(dc, kMargin, kMargin + 36, hint, static_cast<int>(std::strlen(hint)));

    // The layer's own icons, then the program's from its resource script.
    const LPCSTR standardIcons[] = {IDI_APPLICATION, IDI_ASTERISK, IDI_QUESTION, IDI_EXCLAMATION,
                                    IDI_HAND};
    int x = kMargin;
    for (LPCSTR name : standardIcons) {
        DrawIconIfAny(dc, x, kIconRowTop, LoadIcon(nullptr, name));
        x += kIconSpacing;
    }
    DrawIconIfAny(dc, x, kIconRowTop, LoadIcon(state.instance, MAKEINTRESOURCE(kProgramIcon)));
    x = kMargin;
    // Walks the resource ids as one consecutive run, so an icon numbered outside the range is not
    // painted.
    for (WORD id = kFirstItemIcon; id <= kLastItemIcon; ++id) {
        DrawIconIfAny(dc, x, kIconRowTop + kIconSpacing,
                      LoadIcon(state.instance, MAKEINTRESOURCE(id)));
        x += kItemIconSpacing;
    }

    if (state.clicked) {
        HBRUSH red = CreateSolidBrush(kMarkerColor);
        RECT marker{state.lastClick.x - kMarkerSize / 2, state.lastClick.y - kMarkerSize / 2,
                    state.lastClick.x + kMarkerSize / 2 + 1,
                    state.lastClick.y + kMarkerSize / 2 + 1};
        FillRect(dc, &marker, red);
        // The brush is created anew on each paint, so it must be deleted here or every repaint
        // would leak one.
        DeleteObject(red);
    }
    EndPaint(window, &ps);
}

// Stacks the lines at the bottom edge: in a client area 300 high they start at 252 and 276.
void PlaceLines(int width, int height) {
    MoveWindow(state.lastEvent, 0, height - 2 * kLineHeight, width, kLineHeight, TRUE);
    MoveWindow(state.typedText, 0, height - kLineHeight, width, kLineHeight, TRUE);
}

// For a child window the menu argument carries the control id. The position and the width of 10
// are provisional; PlaceLines sets the real ones on WM_SIZE.
HWND CreateLine(HWND parent, int id, const char* text) {
    return CreateWindow(kLineClass, text, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, kLineHeight,
                        parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)),
                        reinterpret_cast<HINSTANCE>(GetWindowLongPtr(parent, GWL_HINSTANCE)),
                        nullptr);
}

LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            LOGFONT font;
            // A negative height asks for the character height, not the taller cell height that
            // includes internal leading.
            font.lfHeight = -24;
            font.lfWeight = FW_BOLD;
            std::strcpy(font.lfFaceName, "Arial");
            state.titleFont = CreateFontIndirect(&font);
            state.lastEvent = CreateLine(window, kLastEventId, "No click or key yet");
            state.typedText = CreateLine(window, kTypedTextId, "Typed: ");
            return 0;
        }
        case WM_SIZE:
            PlaceLines(LOWORD(static_cast<std::uintptr_t>(lParam)),
                       HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_PAINT:
            PaintMain(window);
            return 0;
        case WM_LBUTTONDOWN:
            Clicked(window, "Click", lParam);
            return 0;
        case WM_LBUTTONDBLCLK:
            Clicked(window, "Double click", lParam);
            return 0;
        case WM_RBUTTONDOWN:
            Clicked(window, "Right click", lParam);
            return 0;
        case WM_KEYDOWN:
            KeyPressed(wParam);
            return 0;
        case WM_SYSKEYDOWN:
            // Leaves the switch instead of returning, so DefWindowProc still handles Alt
            // combinations such as Alt+F4.
            KeyPressed(wParam);
            break;
        case WM_CHAR:
            CharTyped(wParam);
            return 0;
        case WM_DESTROY:
            // The font goes first, because the reset below drops its handle. Only the instance is
            // carried over; the marker, the typed text and the window handles return to their
            // defaults.
            DeleteObject(state.titleFont);
            {
                const HINSTANCE instance = state.instance;
                state = DemoState{};
                state.instance = instance;
            }
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT LineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            // The default handling stores the text, which WM_PAINT reads back with GetWindowText,
            // so it runs before the line is invalidated.
            const LRESULT result = DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            // Longer text is cut to 255 characters and the terminating zero; the typed line needs
            // at most 7 + 60 = 67.
            char text[256];
            const int length = GetWindowText(window, text, static_cast<int>(sizeof text));
            TextOut(dc, 6, 4, text, length);
            EndPaint(window, &ps);
            return 0;
        }
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterDemoClasses(HINSTANCE instance) {
    WNDCLASS main;
    // Without this style Windows sends no WM_LBUTTONDBLCLK. The first press of a double click
    // still arrives as a plain click.
    main.style = CS_DBLCLKS;
    main.lpfnWndProc = MainProc;
    main.hInstance = instance;
    main.hIcon = LoadIcon(instance, MAKEINTRESOURCE(kProgramIcon));
    main.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A class background may be a system colour index plus one in place of a real brush, which
    // then needs no deleting.
    main.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    main.lpszClassName = kMainClass;

    WNDCLASS line;
    line.lpfnWndProc = LineProc;
    line.hInstance = instance;
    line.hCursor = LoadCursor(nullptr, IDC_ARROW);
    line.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    line.lpszClassName = kLineClass;

    // False when either registration fails; the line class is not tried if the main one failed.
    return RegisterClass(&main) != 0 && RegisterClass(&line) != 0;
}

// The instance is stored first because the window handles messages before this function returns,
// and painting loads icons from it. UpdateWindow paints at once instead of waiting for the message
// loop. Returns null when creation fails.
HWND CreateDemoWindow(HINSTANCE instance, int showCommand) {
    state.instance = instance;
    HWND window = CreateWindow(kMainClass, "Tunnelix demo", WS_OVERLAPPEDWINDOW, 40, 40, 560, 360,
                               nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return nullptr;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

}  // namespace demo
