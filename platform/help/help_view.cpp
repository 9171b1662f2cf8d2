/*
 * Lays a topic out, paints it, and turns scroll, key and mouse messages into scrolling or into
 * messages to the parent. A window keeps its Pane as window data from WM_CREATE to WM_NCDESTROY.
 * ShowTopic and WM_SIZE both lead to Relayout, which remakes the layout and the scroll range that
 * painting and hit testing then read. Layout coordinates start at the top of the text, so scroll
 * is subtracted to draw and added to find a link. The parent may call ShowTopic or destroy the
 * pane while a message sent to it is being handled.
 */
#include "platform/help/help_view.h"

#include <algorithm>
#include <new>

#include "platform/gdi/gdi.h"
#include "platform/help/help_fonts.h"
#include "platform/help/help_layout.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"

namespace win::help {
namespace {

// The hand some layers offer for links; the arrow where there is none.
const LPCSTR kHandCursor = MAKEINTRESOURCE(32649);

struct Pane {
    FontSet fonts;
    Topic topic;
    Layout layout;
    // Pixels of text above the client area; Relayout and ScrollTo keep it between 0 and MaxScroll.
    int scroll = 0;
    int wheelRest = 0;  // a fine wheel's turn short of a whole line
    bool layingOut = false;
    // Set from a button press on a link until its release or WM_CANCELMODE.
    std::optional<ContextId> pressedLink;
    std::optional<std::size_t> focusedLink;  // index into layout.links
};

// Null before WM_CREATE has stored the Pane and after WM_NCDESTROY has cleared it.
Pane* PaneOf(HWND hwnd) {
    return static_cast<Pane*>(GetWindowData(hwnd));
}

bool BarShown(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
}

int ClientHeight(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.bottom;
}

// A 900 pixel layout in a 400 pixel client area gives 500; text that fits gives 0.
int MaxScroll(HWND hwnd, const Pane& p) {
    return std::max(0, p.layout.height - ClientHeight(hwnd));
}

int LineStep(HWND hwnd, const Pane& p) {
    HDC dc = GetDC(hwnd);
    const int step = DcMeasure(dc, p.fonts).lineHeight(TextStyle::Body);
    ReleaseDC(hwnd, dc);
    return step;
}

// Clamps first, so callers may pass positions beyond either end. The repaint is left out when the
// position stays the same.
void ScrollTo(HWND hwnd, Pane* p, int position) {
    position = std::clamp(position, 0, MaxScroll(hwnd, *p));
    SetScrollPos(hwnd, SB_VERT, position, TRUE);
    if (position == p->scroll)
        return;
    p->scroll = position;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Lays out for the whole width; when the text is then taller than the pane,
// again for the width left beside the scroll bar, which it shows.
void Relayout(HWND hwnd, Pane* p) {
    // ShowScrollBar below changes the client width, and the WM_SIZE that follows would start a
    // second layout inside the first.
    if (p->layingOut)
        return;
    p->layingOut = true;
    RECT client;
    GetClientRect(hwnd, &client);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    // The client area leaves out a shown bar, so its width is added back: 484 with a 16 pixel bar
    // and 500 without one both give 500.
    const int fullWidth = client.right + (BarShown(hwnd) ? barWidth : 0);
    HDC dc = GetDC(hwnd);
    bool needBar = false;
    {
        // The block ends measure's life before the DC it was given is released.
        DcMeasure measure(dc, p->fonts);
        p->layout = LayOut(p->topic, fullWidth, measure);
        needBar = p->layout.height > client.bottom;
        if (needBar)
            p->layout = LayOut(p->topic, fullWidth - barWidth, measure);
    }
    ReleaseDC(hwnd, dc);
    if (needBar != BarShown(hwnd))
        ShowScrollBar(hwnd, SB_VERT, needBar ? TRUE : FALSE);
    SetScrollRange(hwnd, SB_VERT, 0, MaxScroll(hwnd, *p), FALSE);
    // A wider pane can make the text shorter than the old position.
    p->scroll = std::clamp(p->scroll, 0, MaxScroll(hwnd, *p));
    SetScrollPos(hwnd, SB_VERT, p->scroll, TRUE);
    // Paint and the Enter key index links with this value unchecked, so it must not point past the
    // end.
    if (p->focusedLink && *p->focusedLink >= p->layout.links.size())
        p->focusedLink.reset();
    InvalidateRect(hwnd, nullptr, TRUE);
    p->layingOut = false;
}

COLORREF ColourOf(const Run& run) {
    return run.link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT);
}

void Paint(HWND hwnd, Pane* p) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SetBkMode(dc, TRANSPARENT);
    HFONT original = SelectObject(dc, p->fonts.font(TextStyle::Body));
    for (const Line& line : p->layout.lines) {
        const int top = line.top - p->scroll;
        // Skips lines wholly outside the area to repaint: at scroll 100 a line at 80, 16 high,
        // spans -20 to -4.
        if (top >= ps.rcPaint.bottom || top + line.height <= ps.rcPaint.top)
            continue;
        for (const Run& run : line.runs) {
            if (HFONT font = p->fonts.font(run.style))
                SelectObject(dc, font);
            SetTextColor(dc, ColourOf(run));
            // Runs of one line share a baseline at its bottom.
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            // With top 40, line height 20, font height 16 and leading 1, y is 43.
            const int y = top + line.height - tm.tmHeight - tm.tmExternalLeading;
            TextOut(dc, run.x, y, run.text.data(), static_cast<int>(run.text.size()));
        }
    }
    if (original != nullptr)
        SelectObject(dc, original);
    if (p->focusedLink && GetFocus() == hwnd) {
        // A link can have several boxes. Each is copied here, so the offset leaves the layout as
        // it was.
        for (RECT box : p->layout.links[*p->focusedLink].boxes) {
            OffsetRect(&box, 0, -p->scroll);
            DrawFocusRect(dc, &box);
        }
    }
    EndPaint(hwnd, &ps);
}

std::optional<ContextId> LinkAt(const Pane& p, LPARAM lParam) {
    return p.layout.linkAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) + p.scroll});
}

// WM_SETCURSOR carries no mouse position, so it is asked for here. False leaves the cursor to
// DefWindowProc.
bool SetLinkCursor(HWND hwnd, const Pane& p) {
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(hwnd, &at);
    if (!p.layout.linkAt({at.x, at.y + p.scroll}))
        return false;
    HCURSOR hand = LoadCursor(nullptr, kHandCursor);
    SetCursor(hand != nullptr ? hand : LoadCursor(nullptr, IDC_ARROW));
    return true;
}

void VerticalScroll(HWND hwnd, Pane* p, UINT code, LPARAM lParam) {
    // A page keeps one line of the old view: 300 pixels with 16 pixel lines move by 284. The
    // minimum of 1 keeps a very low pane moving.
    const int page = std::max(1, ClientHeight(hwnd) - LineStep(hwnd, *p));
    switch (code) {
        case SB_LINEUP:
            ScrollTo(hwnd, p, p->scroll - LineStep(hwnd, *p));
            break;
        case SB_LINEDOWN:
            ScrollTo(hwnd, p, p->scroll + LineStep(hwnd, *p));
            break;
        case SB_PAGEUP:
            ScrollTo(hwnd, p, p->scroll - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(hwnd, p, p->scroll + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb codes are the ones that read lParam, so KeyDown can pass 0 for the others.
            ScrollTo(hwnd, p, GET_SCROLL_POS(lParam));
            break;
        case SB_TOP:
            ScrollTo(hwnd, p, 0);
            break;
        case SB_BOTTOM:
            ScrollTo(hwnd, p, MaxScroll(hwnd, *p));
            break;
        default:
            break;
    }
}

// Tab with no link chosen starts from the first link in view (Shift+Tab:
// the last), so the choice never jumps away from what the reader sees.
std::size_t NextLink(HWND hwnd, const Pane& p, bool backwards) {
    const std::size_t count = p.layout.links.size();
    // Adding count - 1 steps back without an unsigned value going below zero: with 3 links, 0
    // gives (0 + 2) % 3 = 2. count must not be 0, which MoveLinkFocus checks.
    if (p.focusedLink)
        return (*p.focusedLink + (backwards ? count - 1 : 1)) % count;
    const int viewTop = p.scroll;
    const int viewBottom = p.scroll + ClientHeight(hwnd);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = backwards ? count - 1 - i : i;
        const RECT& box = p.layout.links[at].boxes.front();
        if (backwards ? box.bottom <= viewBottom : box.top >= viewTop)
            return at;
    }
    return backwards ? count - 1 : 0;
}

// Scrolls just far enough to show the box with kMargin beside it. ScrollTo's clamp handles links
// near either end of the text.
void ScrollIntoView(HWND hwnd, Pane* p, const RECT& box) {
    const int height = ClientHeight(hwnd);
    if (box.top < p->scroll)
        ScrollTo(hwnd, p, box.top - kMargin);
    else if (box.bottom > p->scroll + height)
        ScrollTo(hwnd, p, box.bottom + kMargin - height);
}

void MoveLinkFocus(HWND hwnd, Pane* p, bool backwards) {
    if (p->layout.links.empty())
        return;
    p->focusedLink = NextLink(hwnd, *p, backwards);
    const LinkStop& stop = p->layout.links[*p->focusedLink];
    ScrollIntoView(hwnd, p, stop.boxes.front());
    // ScrollTo repaints only on a move, but the focus rectangle changes even when the view stays.
    InvalidateRect(hwnd, nullptr, TRUE);
}

void KeyDown(HWND hwnd, Pane* p, UINT key) {
    switch (key) {
        case VK_UP:
            VerticalScroll(hwnd, p, SB_LINEUP, 0);
            break;
        case VK_DOWN:
            VerticalScroll(hwnd, p, SB_LINEDOWN, 0);
            break;
        case VK_PRIOR:
            VerticalScroll(hwnd, p, SB_PAGEUP, 0);
            break;
        case VK_NEXT:
            VerticalScroll(hwnd, p, SB_PAGEDOWN, 0);
            break;
        case VK_HOME:
            VerticalScroll(hwnd, p, SB_TOP, 0);
            break;
        case VK_END:
            VerticalScroll(hwnd, p, SB_BOTTOM, 0);
            break;
        case VK_TAB:
            MoveLinkFocus(hwnd, p, GetKeyState(VK_SHIFT) < 0);
            break;
        case VK_RETURN:
            if (p->focusedLink)
                SendMessage(GetParent(hwnd), kFollowLinkMessage,
                            p->layout.links[*p->focusedLink].link, 0);
            break;
        case VK_BACK:
            SendMessage(GetParent(hwnd), WM_COMMAND, kBackCommand, 0);
            break;
        // The parent destroys itself and this pane during the call, which frees p, so nothing may
        // use p afterwards.
        case VK_ESCAPE:
            SendMessage(GetParent(hwnd), WM_COMMAND, kCloseCommand, 0);
            break;
        default:
            break;
    }
}

// The capture brings the button-up here even when the mouse has left the pane, so ButtonUp can end
// the press.
void ButtonDown(HWND hwnd, Pane* p, LPARAM lParam) {
    SetFocus(hwnd);
    p->pressedLink = LinkAt(*p, lParam);
    if (p->pressedLink)
        SetCapture(hwnd);
}

// A link is followed when the button comes up over the link it went down on.
void ButtonUp(HWND hwnd, Pane* p, LPARAM lParam) {
    if (!p->pressedLink)
        return;
    // Copied and cleared before the message goes out, since the parent's ShowTopic replaces the
    // layout and resets the pressed link.
    const std::optional<ContextId> pressed = p->pressedLink;
    p->pressedLink.reset();
    ReleaseCapture();
    if (LinkAt(*p, lParam) == pressed)
        SendMessage(GetParent(hwnd), kFollowLinkMessage, *pressed, 0);
}

LRESULT PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Pane* p = PaneOf(hwnd);
    switch (message) {
        case WM_CREATE:
            if (auto* created = new (std::nothrow) Pane) {
                SetWindowData(hwnd, created);
                return 0;
            }
            // Makes CreateWindow fail and return null.
            return -1;
        case WM_NCDESTROY:
            delete p;
            SetWindowData(hwnd, nullptr);
            return DefWindowProc(hwnd, message, wParam, lParam);
        default:
            break;
    }
    if (p == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
            Relayout(hwnd, p);
            return 0;
        case WM_PAINT:
            Paint(hwnd, p);
            return 0;
        case WM_VSCROLL:
            VerticalScroll(hwnd, p, static_cast<UINT>(wParam), lParam);
            return 0;
        case WM_MOUSEWHEEL:
            ScrollTo(
                hwnd, p,
                p->scroll - WheelLines(WheelDelta(wParam), &p->wheelRest) * LineStep(hwnd, *p));
            return 0;
        case WM_KEYDOWN:
            KeyDown(hwnd, p, static_cast<UINT>(wParam));
            return 0;
        // Paint draws the focus rectangle only while the pane has the focus, so a change of focus
        // needs a repaint when a link is chosen.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (p->focusedLink)
                InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
            ButtonDown(hwnd, p, lParam);
            return 0;
        case WM_LBUTTONUP:
            ButtonUp(hwnd, p, lParam);
            return 0;
        case WM_CANCELMODE:
            p->pressedLink.reset();
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_SETCURSOR:
            if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT && SetLinkCursor(hwnd, *p))
                return TRUE;
            return DefWindowProc(hwnd, message, wParam, lParam);
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterHelpPaneClass(HINSTANCE instance) {
    WNDCLASS existing;
    if (GetClassInfo(instance, kPaneClassName, &existing))
        return true;
    WNDCLASS wc;
    wc.lpfnWndProc = PaneProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_WINDOW + 1});
    wc.lpszClassName = kPaneClassName;
    return RegisterClass(&wc) != 0;
}

// Made without a size; the parent's WM_SIZE places it. The bar is there from the start, and
// Relayout hides it when the text fits.
HWND CreateHelpPane(HWND parent, HINSTANCE instance) {
    return CreateWindow(kPaneClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(std::uintptr_t{kTextPaneId}), instance, nullptr);
}

void ShowTopic(HWND pane, Topic topic, int scroll) {
    Pane* p = PaneOf(pane);
    if (p == nullptr)
        return;
    // Reads topic before the move below empties it.
    SetWindowText(pane, PlainText(topic).c_str());
    p->topic = std::move(topic);
    // May lie past the end of the new text until Relayout knows its height and clamps it. Both
    // links belong to the old topic and must go before the new layout is used.
    p->scroll = scroll;
    p->pressedLink.reset();
    p->focusedLink.reset();
    Relayout(pane, p);
}

int PaneScroll(HWND pane) {
    const Pane* p = PaneOf(pane);
    return p != nullptr ? p->scroll : 0;
}

}  // namespace win::help
