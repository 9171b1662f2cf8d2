// The status bar: one line of status text from the string table with an
// optional byte count, the back button and the descriptor button.
#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "views/view_context.h"
#include "views/view_icons.h"
#include "views/view_queries.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

constexpr int kButtonSize = 32;
// A load that fails is tried again, but an id outside the table would
// otherwise hang the program.
constexpr int kLoadAttempts = 3;

// The text box's right edge: half the bar, or wider than 40 average
// characters when the bar is narrow.
int TextBoxRight(win::HWND bar, int clientRight) {
    // With characters 7 wide the text needs 300: a bar of 640 gives its half, 320, while one of
    // 500 has only 250 and gets 40 * 7 + 40 = 320 instead. The old font goes back before the
    // release because this window class keeps one DC and whatever is selected in it.
    win::HDC dc = win::GetDC(bar);
    win::HGDIOBJ previous = win::SelectObject(dc, views::StatusBarFont());
    win::TEXTMETRIC metrics;
    win::GetTextMetrics(dc, &metrics);
    if (previous)
        win::SelectObject(dc, previous);
    win::ReleaseDC(bar, dc);
    const int half = clientRight / 2;
    return 40 * metrics.tmAveCharWidth + 20 > half ? 40 * metrics.tmAveCharWidth + 40 : half;
}

// The text box of the bar's width: measured again only when the width or
// the status font changed, since a download sets a count per block.
const win::RECT& TextBox(win::HWND bar) {
    win::RECT client;
    win::GetClientRect(bar, &client);
    const win::HFONT font = views::StatusBarFont();
    if (client.right != View.StatusTextBoxWidth || font != View.StatusTextBoxFont) {
        const int height = views::StatusBarHeight();
        View.StatusTextBox = {10, height / 8, TextBoxRight(bar, client.right), height - height / 3};
        View.StatusTextBoxWidth = client.right;
        View.StatusTextBoxFont = font;
    }
    return View.StatusTextBox;
}

// SetStatus appends the byte count to the loaded text, so the same id needs no new load: cutting
// back to StatusLoadedLength removes the old count. An empty result has length 0 and is loaded
// afresh next time.
void LoadStatusText(win::WORD id) {
    if (id == View.StatusLoadedId && View.StatusLoadedLength > 0) {
        View.StatusText.truncate(View.StatusLoadedLength);
        return;
    }
    char text[decltype(View.StatusText)::kCapacity] = {};
    for (int attempt = 0; attempt < kLoadAttempts; ++attempt) {
        if (win::LoadString(views::ProgramInstance(), id, text, static_cast<int>(sizeof text)) > 0)
            break;
    }
    View.StatusText = text;
    View.StatusLoadedId = id;
    View.StatusLoadedLength = View.StatusText.size();
}

// A paint the bar asked for is still to come and covers the box: it will
// show the text set last, so asking again would only cost time.
bool PaintPendingOver(win::HWND bar, const win::RECT& box) {
    // Both are asked: the flag tells that Invalidate ran since the last paint, the update
    // rectangle that the box lies inside what is still to be painted.
    win::RECT pending;
    return View.StatusPaintPending && win::GetUpdateRect(bar, &pending, win::FALSE) &&
           pending.left <= box.left && pending.top <= box.top && pending.right >= box.right &&
           pending.bottom >= box.bottom;
}

void Invalidate(win::HWND bar, const win::RECT* area) {
    win::InvalidateRect(bar, area, win::TRUE);
    View.StatusPaintPending = 1;
}

// Keeps the id and count, rebuilds the text, then picks where it shows. A count of 2048 appends "
// 2048 bytes" and repaints the text box alone; without a count a minimised main window takes the
// text as its title, and otherwise the whole bar is repainted, buttons included. StatusId keeps
// the id that was sent even when the minimised banner is loaded in its place.
win::LRESULT SetStatus(win::HWND bar, win::WPARAM wParam, win::LPARAM lParam) {
    View.StatusId = static_cast<win::WORD>(wParam);
    View.StatusValue = static_cast<win::DWORD>(lParam);
    const bool minimised = views::MainWindowMinimised();
    const bool banner = minimised && View.StatusId == kStatusIdleBanner;
    LoadStatusText(banner ? win::WORD{kStatusIdleBannerMinimised} : View.StatusId);
    if (View.StatusValue != 0) {
        View.StatusText.append("  ");
        View.StatusText.append(std::to_string(View.StatusValue));
        View.StatusText.append(" bytes");
        // Only the text box, so a running count does not redraw the buttons.
        const win::RECT& box = TextBox(bar);
        if (!PaintPendingOver(bar, box))
            Invalidate(bar, &box);
    } else if (minimised) {
        win::SetWindowText(views::MainWindowHandle(), View.StatusText.c_str());
    } else {
        Invalidate(bar, nullptr);
    }
    return 0;
}

void Line(win::HDC dc, int colour, const win::POINT* points, int count) {
    win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, win::GetSysColor(colour));
    win::HGDIOBJ previous = win::SelectObject(dc, pen);
    win::MoveTo(dc, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        win::LineTo(dc, points[i].x, points[i].y);
    // The pen must leave the DC before it can be deleted.
    win::SelectObject(dc, previous);
    win::DeleteObject(pen);
}

// Draws the raised edge, the sunken text box and the buttons, and records both button positions,
// which the mouse tests read; they are therefore only as fresh as the last paint.
void PaintBar(win::HWND bar, win::HDC dc, const win::RECT& update) {
    win::RECT client;
    win::GetClientRect(bar, &client);
    win::SetBkColor(dc, win::GetSysColor(win::COLOR_BTNFACE));
    win::SetTextColor(dc, win::GetSysColor(win::COLOR_BTNTEXT));

    const win::POINT raisedLight[] = {{client.left + 1, client.bottom - 1},
                                      {client.left + 1, client.top + 1},
                                      {client.right - 1, client.top + 1}};
    const win::POINT raisedDark[] = {{client.right - 1, client.top + 1},
                                     {client.right - 1, client.bottom - 1},
                                     {client.left + 1, client.bottom - 1}};
    Line(dc, win::COLOR_BTNHIGHLIGHT, raisedLight, 3);
    Line(dc, win::COLOR_BTNSHADOW, raisedDark, 3);

    win::HGDIOBJ previousFont = win::SelectObject(dc, views::StatusBarFont());
    const int height = views::StatusBarHeight();
    const int left = 10;
    const int top = height / 8 + 2;
    const int right = TextBoxRight(bar, client.right);
    const int bottom = height - height / 3;
    // The same two colours as the outer edge with the sides swapped, light at the bottom right,
    // make the box look sunken.
    const win::POINT sunkenLight[] = {{right, top}, {right, bottom}, {left, bottom}};
    const win::POINT sunkenDark[] = {{left, bottom}, {left, top}, {right, top}};
    Line(dc, win::COLOR_BTNHIGHLIGHT, sunkenLight, 3);
    Line(dc, win::COLOR_BTNSHADOW, sunkenDark, 3);
    win::TextOut(dc, left + 4, top + 2, View.StatusText.c_str(),
                 static_cast<int>(View.StatusText.size()));
    // The class DC keeps what is selected: the font must be free to delete.
    if (previousFont)
        win::SelectObject(dc, previousFont);

    // With the box ending at 320 the back button stands at 340 and the descriptor button at 390.
    // An update of the text box alone ends left of the back button, so a running count skips that
    // icon.
    View.BackButton = {right + 20, client.top + 2};
    if (views::BackAvailable() && View.BackButton.x < update.right)
        win::DrawIcon(dc, View.BackButton.x, View.BackButton.y, views::ViewIcon(kBackButtonIcon));
    View.DescriptorButton = {View.BackButton.x + 50, client.top + 1};
    if (views::DescriptorBoxChecked())
        win::DrawIcon(dc, View.DescriptorButton.x, View.DescriptorButton.y,
                      views::ViewIcon(kDescriptorButtonIcon));
}

win::LRESULT Paint(win::HWND bar) {
    win::RECT update;
    // Asked before BeginPaint, which validates the window and would leave nothing to report.
    // BeginPaint and EndPaint run even with nothing to draw, so that WM_PAINT is always answered.
    const bool dirty = win::GetUpdateRect(bar, &update, win::FALSE) != 0;
    win::PAINTSTRUCT ps;
    win::HDC dc = win::BeginPaint(bar, &ps);
    View.StatusPaintPending = 0;
    if (dirty)
        PaintBar(bar, dc, update);
    win::EndPaint(bar, &ps);
    return 0;
}

// Both edges count, so a button at 340 takes x from 340 to 372. The casts to short keep points
// left of or above the bar negative.
bool OnButton(win::POINT button, win::LPARAM lParam) {
    const int x = static_cast<short>(win::LOWORD(static_cast<win::WPARAM>(lParam)));
    const int y = static_cast<short>(win::HIWORD(static_cast<win::WPARAM>(lParam)));
    return button.x <= x && x <= button.x + kButtonSize && button.y <= y &&
           y <= button.y + kButtonSize;
}

// Tested at the press and again at the release, so a back step needs the button to be usable and
// under the pointer when the mouse goes up.
bool BackButtonWorks(win::LPARAM lParam) {
    return views::BackAvailable() && !views::Busy() && OnButton(View.BackButton, lParam);
}

void DrawBackButton(win::HWND bar, int icon) {
    win::HDC dc = win::GetDC(bar);
    win::DrawIcon(dc, View.BackButton.x, View.BackButton.y, views::ViewIcon(icon));
    win::ReleaseDC(bar, dc);
}

// SendMessage returns only after the main window has handled the command, so the descriptor button
// is tested against the state that leaves. The focus goes to the main window last, wherever on the
// bar the release fell.
void Release(win::HWND bar, win::LPARAM lParam) {
    if (BackButtonWorks(lParam)) {
        DrawBackButton(bar, kBackButtonIcon);
        win::SendMessage(views::MainWindowHandle(), win::WM_COMMAND, kCmdPreviousSite,
                         BackButtonNotification(bar));
    }
    if (views::DescriptorBoxChecked() && OnButton(View.DescriptorButton, lParam) &&
        views::DescriptorBoxHandle())
        win::SendMessage(views::DescriptorBoxHandle(), DBM_DOCK, 0, 0);
    win::SetFocus(views::MainWindowHandle());
}

// The bar's text is the line it shows, so that anything reading window text
// (automation, a screen reader) reads the status.
win::LRESULT CopyStatusText(win::WPARAM capacity, win::LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (capacity == 0 || out == nullptr)
        return 0;
    // Capacity includes the terminator: 10 allows 9 characters and the zero, and 9 is returned.
    const std::size_t length = std::min<std::size_t>(View.StatusText.size(), capacity - 1);
    std::copy_n(View.StatusText.c_str(), length, out);
    out[length] = '\0';
    return static_cast<win::LRESULT>(length);
}

}  // namespace

win::LPARAM BackButtonNotification(win::HWND bar) {
    return static_cast<win::LPARAM>(reinterpret_cast<std::uintptr_t>(bar));
}

// The handle test matters because menu commands carry an lParam of 0, which a missing bar's null
// handle would otherwise match.
bool IsBackButtonNotification(win::LPARAM lParam) {
    return views::StatusBarHandle() && lParam == BackButtonNotification(views::StatusBarHandle());
}

win::LRESULT StatusBarProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam) {
    switch (message) {
        case win::WM_CREATE:
            View.StatusId = kStatusNoConnection;
            View.StatusValue = 0;
            return 0;
        case SBM_SETSTATUS:
            return SetStatus(hwnd, wParam, lParam);
        // DefWindowProc would answer with the window's own title, so both text messages are served
        // from StatusText.
        case win::WM_GETTEXT:
            return CopyStatusText(wParam, lParam);
        case win::WM_GETTEXTLENGTH:
            return static_cast<win::LRESULT>(View.StatusText.size());
        case win::WM_PAINT:
            return Paint(hwnd);
        case win::WM_SETCURSOR:
            win::SendMessage(views::MainWindowHandle(), win::WM_SETCURSOR,
                             win::HandleToWParam(hwnd), 0);
            return 0;
        case win::WM_MOUSEACTIVATE:
            // The keys stay with the list: a click on the bar must not make
            // Alt+F4 close the bar alone.
            return win::MA_NOACTIVATE;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
            if (BackButtonWorks(lParam))
                DrawBackButton(hwnd, kBackButtonPressedIcon);
            return 0;
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP:
            Release(hwnd, lParam);
            return 0;
        default:
            return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

win::WNDCLASS StatusBarClass(win::HINSTANCE instance) {
    win::WNDCLASS wc;
    // One DC serves the whole class and keeps its settings between uses, which is why the drawing
    // code puts back the fonts and pens it replaces.
    wc.style = win::CS_CLASSDC;
    wc.lpfnWndProc = StatusBarProc;
    wc.hInstance = instance;
    wc.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    // Windows takes a system colour as a class brush when given its index plus one, so that index
    // 0 is not mistaken for no brush.
    wc.hbrBackground =
        reinterpret_cast<win::HBRUSH>(static_cast<std::uintptr_t>(win::COLOR_BTNFACE + 1));
    wc.lpszClassName = kStatusBarClassName;
    return wc;
}
