/*
 * Runs the top-level help windows: it builds the button row and pane, moves between topics and
 * keeps the list of open windows. Buttons, keys and links arrive as messages and end in Go or
 * GoBack, which settle the history and then call Display to fill the pane. A window owns its
 * HelpWindow from WM_NCCREATE to WM_NCDESTROY, which also takes it off the list, so destroying the
 * window is all the cleanup a caller does. ShowContext chooses the topic first and brings the
 * window up after.
 */
#include "platform/help/help_window.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help_state.h"
#include "platform/help/help_view.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"

namespace win::help {
namespace {

constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 6;
// 24 + 2 * 5 = 34 pixels: the button with 5 above and below it.
constexpr int kRowHeight = kButtonHeight + 2 * 5;
constexpr int kWindowWidth = 500;
constexpr int kWindowHeight = 460;
constexpr int kScreenGap = 16;

// One step of the history: a topic and how far down it the reader was.
struct Visit {
    ContextId context = 0;
    int scroll = 0;
};

struct HelpWindow {
    HelpFile file;
    // Windows that asked for this file, without duplicates; a null handle can be among them.
    std::vector<HWND> owners;
    std::vector<Visit> back;
    // False until the first Display; current means nothing before that, since 0 can be a real
    // context.
    bool showing = false;
    ContextId current = 0;
    HWND pane = nullptr;
    HWND backButton = nullptr;
};

std::vector<HWND>& OpenWindows() {
    return HelpSubsystem().windows;
}

HelpWindow* StateOf(HWND hwnd) {
    return static_cast<HelpWindow*>(GetWindowData(hwnd));
}

HINSTANCE InstanceOf(HWND hwnd) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtr(hwnd, GWL_HINSTANCE));
}

// Always yields something to show: a file that could not be read or a context that is not in it
// gets a topic saying so.
Topic TopicFor(const HelpWindow& w, ContextId context) {
    if (!w.file.readable)
        return UnreadableFileTopic(w.file.name);
    if (const Topic* topic = w.file.document.find(context))
        return *topic;
    return MissingTopic(context, w.file.document);
}

// Puts a topic on screen without touching the history. Callers change back first, because the Back
// button's state is taken from it here.
void Display(HWND hwnd, HelpWindow* w, ContextId context, int scroll) {
    Topic topic = TopicFor(*w, context);
    // Uses the title before topic is moved into the pane.
    const std::string caption = w->file.programName + " Help - " + topic.title;
    SetWindowText(hwnd, caption.c_str());
    w->current = context;
    w->showing = true;
    ShowTopic(w->pane, std::move(topic), scroll);
    EnableWindow(w->backButton, w->back.empty() ? FALSE : TRUE);
}

// Asking for the topic already shown does nothing, so it is not pushed twice and keeps its scroll
// position. Otherwise the old position is read from the pane before Display replaces it.
void Go(HWND hwnd, HelpWindow* w, ContextId context) {
    if (w->showing && context == w->current)
        return;
    if (w->showing)
        w->back.push_back({w->current, PaneScroll(w->pane)});
    Display(hwnd, w, context, 0);
}

// A document without contents gives 0, which is then looked up like another context.
ContextId ContentsContext(const HelpWindow& w) {
    const Topic* contents = w.file.document.contents();
    return contents != nullptr ? contents->context : 0;
}

// The topic being left is not recorded, so there is no way forward again. The visit is copied
// because pop_back destroys the original.
void GoBack(HWND hwnd, HelpWindow* w) {
    if (w->back.empty())
        return;
    const Visit visit = w->back.back();
    w->back.pop_back();
    Display(hwnd, w, visit.context, visit.scroll);
}

// A minimized window needs SW_RESTORE, as SW_SHOW would leave it minimized.
void Bring(HWND hwnd, HelpWindow* w) {
    ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
    BringWindowToTop(hwnd);
    SetActiveWindow(hwnd);
    SetFocus(w->pane);
}

// Places buttons from the left: index 0 starts at 6, 1 at 6 + 82 = 88 and 2 at 170. The command
// goes in as the child id, which WM_COMMAND brings back.
HWND AddButton(HWND parent, const char* text, int command, int index) {
    return CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        kButtonGap + index * (kButtonWidth + kButtonGap),
                        (kRowHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight, parent,
                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(command)),
                        InstanceOf(parent), nullptr);
}

bool CreateChildren(HWND hwnd, HelpWindow* w) {
    controls::RegisterControlClasses();
    w->pane = CreateHelpPane(hwnd, InstanceOf(hwnd));
    const bool buttons = AddButton(hwnd, "Contents", kContentsCommand, 0) != nullptr &&
                         (w->backButton = AddButton(hwnd, "Back", kBackCommand, 1)) != nullptr &&
                         AddButton(hwnd, "Close", kCloseCommand, 2) != nullptr;
    // False makes WM_CREATE return -1; the window is then destroyed together with the children
    // already made.
    return w->pane != nullptr && buttons;
}

void PaintRowEdge(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // One pixel high, at y 33, just above the pane, which starts at 34.
    const RECT edge{0, kRowHeight - 1, client.right, kRowHeight};
    FillRect(dc, &edge, reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_BTNSHADOW + 1}));
    EndPaint(hwnd, &ps);
}

void Command(HWND hwnd, HelpWindow* w, int command) {
    switch (command) {
        case kContentsCommand:
            Go(hwnd, w, ContentsContext(*w));
            break;
        case kBackCommand:
            GoBack(hwnd, w);
            break;
        case kCloseCommand:
            // WM_NCDESTROY frees w during this call, so the code returns without the SetFocus
            // below.
            DestroyWindow(hwnd);
            return;
        default:
            return;
    }
    // Escape and Backspace belong to the pane, not to a clicked button.
    SetFocus(w->pane);
}

LRESULT HelpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HelpWindow* w = StateOf(hwnd);
    switch (message) {
        case WM_NCCREATE: {
            // The window owns its state from here on; WM_NCDESTROY frees it.
            auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
            SetWindowData(
                hwnd, static_cast<std::unique_ptr<HelpWindow>*>(create->lpCreateParams)->release());
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        case WM_CREATE:
            // w is null if WM_NCCREATE stored no state, and creation then fails.
            return w != nullptr && CreateChildren(hwnd, w) ? 0 : -1;
        case WM_NCDESTROY: {
            // A window that failed during creation is not on the list yet; the erase then removes
            // nothing.
            std::vector<HWND>& open = OpenWindows();
            open.erase(std::remove(open.begin(), open.end(), hwnd), open.end());
            delete w;
            SetWindowData(hwnd, nullptr);
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        default:
            break;
    }
    if (w == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
            // Minimizing would otherwise shrink the pane and lay the text out again for that size.
            if (wParam == SIZE_MINIMIZED)
                return 0;
            // A client area lower than the button row would give a negative height: 20 - 34
            // becomes 0.
            MoveWindow(w->pane, 0, kRowHeight, LOWORD(static_cast<std::uintptr_t>(lParam)),
                       std::max(0, HIWORD(static_cast<std::uintptr_t>(lParam)) - kRowHeight), TRUE);
            return 0;
        case WM_PAINT:
            PaintRowEdge(hwnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE)
                SetFocus(w->pane);
            return 0;
        // The row's buttons and the pane's Backspace and Escape send the same command numbers.
        case WM_COMMAND:
            Command(hwnd, w, LOWORD(wParam));
            return 0;
        case kFollowLinkMessage:
            Go(hwnd, w, static_cast<ContextId>(wParam));
            return 0;
        // Passes the wheel on so that it scrolls the text when this window has the message; the
        // pane handles it and does not send it back.
        case WM_MOUSEWHEEL:
            return SendMessage(w->pane, message, wParam, lParam);
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool RegisterHelpWindowClass(HINSTANCE instance) {
    WNDCLASS existing;
    if (GetClassInfo(instance, kHelpWindowClassName, &existing))
        return true;
    WNDCLASS wc;
    wc.lpfnWndProc = HelpWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(nullptr, IDI_QUESTION);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_BTNFACE + 1});
    wc.lpszClassName = kHelpWindowClassName;
    return RegisterClass(&wc) != 0;
}

// A top-level window of the layer's own, so that the program's instance is
// not needed: a fixed, non-null handle value names it.
const HINSTANCE kHelpInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x4850});

}  // namespace

// Never destroyed: a window destroyed during static destruction still leaves the list.
HelpState& HelpSubsystem() {
    static auto* state = new HelpState;
    return *state;
}

void ResetHelpState() {
    // The list is emptied first because WM_NCDESTROY erases from it, which would upset a loop
    // running over the list itself.
    const std::vector<HWND> open = std::exchange(OpenWindows(), {});
    for (HWND hwnd : open)
        DestroyWindow(hwnd);
}

HWND FindHelpWindow(std::string_view key) {
    for (HWND hwnd : OpenWindows()) {
        if (const HelpWindow* w = StateOf(hwnd); w != nullptr && w->file.key == key)
            return hwnd;
    }
    return nullptr;
}

// Opens near the top right corner, cut to the screen: on 1024 by 768 it is 500 wide at x 508, y
// 16. On a screen 400 wide it is 400 wide at x 0.
HWND CreateHelpWindow(HelpFile file) {
    if (!RegisterHelpPaneClass(kHelpInstance) || !RegisterHelpWindowClass(kHelpInstance))
        return nullptr;
    std::unique_ptr<HelpWindow> state(new (std::nothrow) HelpWindow);
    if (!state)
        return nullptr;
    state->file = std::move(file);
    const int width = std::min(kWindowWidth, GetSystemMetrics(SM_CXSCREEN));
    const int height = std::min(kWindowHeight, GetSystemMetrics(SM_CYSCREEN));
    const int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - width - kScreenGap);
    const int y = std::min(kScreenGap, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    const std::string caption = state->file.programName + " Help";
    // Passes the address of the unique_ptr, which WM_NCCREATE empties. If creation fails before
    // that message, state still frees the HelpWindow on return.
    HWND hwnd = CreateWindow(kHelpWindowClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, x, y,
                             width, height, nullptr, nullptr, kHelpInstance, &state);
    if (hwnd == nullptr)
        return nullptr;
    // Added once creation has succeeded, so the list holds no half-made windows.
    OpenWindows().push_back(hwnd);
    return hwnd;
}

void ShowContext(HWND window, ContextId context) {
    HelpWindow* w = StateOf(window);
    if (w == nullptr)
        return;
    Go(window, w, context);
    Bring(window, w);
}

void ShowContents(HWND window) {
    if (const HelpWindow* w = StateOf(window))
        ShowContext(window, ContentsContext(*w));
}

bool HelpFileReadable(HWND window) {
    const HelpWindow* w = StateOf(window);
    return w != nullptr && w->file.readable;
}

// An owner counts once however often it asks, so a single ReleaseOwner lets it go.
void AddOwner(HWND window, HWND owner) {
    HelpWindow* w = StateOf(window);
    if (w != nullptr && std::find(w->owners.begin(), w->owners.end(), owner) == w->owners.end())
        w->owners.push_back(owner);
}

// A null owner is kept by the IsWindow test and leaves only when null itself is released. A window
// without state counts as having no owners.
bool ReleaseOwner(HWND window, HWND owner) {
    HelpWindow* w = StateOf(window);
    if (w == nullptr)
        return true;
    // An owner destroyed without saying so uses the file no more either.
    std::erase_if(w->owners,
                  [owner](HWND o) { return o == owner || (o != nullptr && !IsWindow(o)); });
    return w->owners.empty();
}

}  // namespace win::help
