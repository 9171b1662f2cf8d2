/*
 * Finds the program's windows and reads what they show, through window calls and control messages.
 * VisibleTopLevelWindows walks the desktop's children in z-order, and the searches by caption,
 * class and dialog template take the first match from its list, so the topmost window wins.
 * CheckState, Selection and ListItems first ask KindOf for the control's class, because the
 * messages they send have meaning only for that class. Nothing is cached between calls, so an
 * answer holds only for the moment it was read.
 */
#include "platform/automation/window_query.h"

#include <cctype>

#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"

namespace win::automation {

namespace {

enum class ControlKind { Other, Button, ListBox, ComboBox };

// Upper-cases the window's class name before comparing, so "Button" and "BUTTON" are the same
// kind. The expected names must therefore be written in upper case. A name not listed, or an empty
// one, gives Other.
ControlKind KindOf(HWND window) {
    const std::string name = ClassName(window);
    auto is = [&name](std::string_view expected) {
        if (name.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < name.size(); ++i) {
            // toupper is undefined for negative values, which a plain char above 0x7F can be,
            // hence the cast.
            if (std::toupper(static_cast<unsigned char>(name[i])) != expected[i]) {
                return false;
            }
        }
        return true;
    };
    if (is("BUTTON")) {
        return ControlKind::Button;
    }
    if (is("LISTBOX")) {
        return ControlKind::ListBox;
    }
    if (is("COMBOBOX")) {
        return ControlKind::ComboBox;
    }
    return ControlKind::Other;
}

// Asks for the length, then the text. The length leaves out the closing NUL, so "Open" reports 4,
// gets a 5-byte buffer and is cut back to 4. A negative length, the error answer for a bad index,
// gives an empty string.
std::string ItemText(HWND window, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = SendMessage(window, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessage(window, textMessage, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 && copied <= length ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// matches is a plain function pointer, so the lambdas passed in cannot capture anything; the
// wanted text travels as an argument instead.
HWND FindVisible(bool (*matches)(HWND, std::string_view), std::string_view wanted) {
    for (HWND window : VisibleTopLevelWindows()) {
        if (matches(window, wanted)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<HWND> VisibleTopLevelWindows() {
    std::vector<HWND> windows;
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsWindowVisible(window)) {
            windows.push_back(window);
        }
    }
    return windows;
}

HWND FindVisibleWindowByCaption(std::string_view caption) {
    return FindVisible(
        [](HWND window, std::string_view wanted) {
            return MatchesPattern(WindowText(window), wanted);
        },
        caption);
}

// Unlike KindOf, this compares the class name with its case as written.
HWND FindVisibleWindowByClass(std::string_view className) {
    return FindVisible(
        [](HWND window, std::string_view wanted) { return ClassName(window) == wanted; },
        className);
}

HWND FindVisibleDialogById(int templateId) {
    for (HWND window : VisibleTopLevelWindows()) {
        if (GetDialogTemplateId(window) == templateId) {
            return window;
        }
    }
    return nullptr;
}

HWND TargetWindow() {
    // An active window that is hidden is passed over in favour of the topmost visible one.
    if (HWND active = GetActiveWindow(); active != nullptr && IsWindowVisible(active)) {
        return active;
    }
    const std::vector<HWND> windows = VisibleTopLevelWindows();
    return windows.empty() ? nullptr : windows.front();
}

// Tests each child, then everything below it, before moving to the next sibling; with duplicate
// ids the first one met wins. The parent's own id is not tested, and hidden controls are found
// too.
HWND FindControl(HWND parent, int id) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
        if (HWND found = FindControl(child, id)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<std::string> StatusLineText() {
    HWND bar = FindVisibleWindowByClass(kStatusBarClass);
    if (bar == nullptr) {
        return std::nullopt;
    }
    return WindowText(bar);
}

std::string WindowText(HWND window) {
    const int length = GetWindowTextLength(window);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // The size passed counts the closing NUL; with length alone the last character would be lost.
    const int copied = GetWindowText(window, text.data(), length + 1);
    text.resize(copied > 0 && copied <= length ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::string ClassName(HWND window) {
    char name[256] = {};
    const int length = GetClassName(window, name, static_cast<int>(sizeof name));
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

// The class alone decides, so a plain push button is also asked for its state and does not give
// nullopt.
std::optional<int> CheckState(HWND window) {
    if (KindOf(window) != ControlKind::Button) {
        return std::nullopt;
    }
    return static_cast<int>(SendMessage(window, BM_GETCHECK, 0, 0));
}

std::optional<int> Selection(HWND window) {
    switch (KindOf(window)) {
        case ControlKind::ListBox:
            return static_cast<int>(SendMessage(window, LB_GETCURSEL, 0, 0));
        case ControlKind::ComboBox:
            return static_cast<int>(SendMessage(window, CB_GETCURSEL, 0, 0));
        default:
            return std::nullopt;
    }
}

std::optional<std::vector<std::string>> ListItems(HWND window) {
    const ControlKind kind = KindOf(window);
    if (kind != ControlKind::ListBox && kind != ControlKind::ComboBox) {
        return std::nullopt;
    }
    const bool list = kind == ControlKind::ListBox;
    // An error answer is negative, so the loop below does not run and the result is an empty list,
    // not nullopt.
    const LRESULT count = SendMessage(window, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    std::vector<std::string> items;
    for (LRESULT i = 0; i < count; ++i) {
        items.push_back(ItemText(window, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN,
                                 list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<int>(i)));
    }
    return items;
}

// The whole text must match, case included. For "abcbd" against "a*bd", the star first covers
// nothing and "b" matches, but "c" is not "d"; the star then grows to "b" and to "bc", after which
// "bd" matches the rest. Only the latest star needs remembering, since giving an earlier one more
// text could not help a later one that can itself take any run.
bool MatchesPattern(std::string_view text, std::string_view pattern) {
    // Greedy matching with one backtrack point, enough for '*' alone.
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (t < text.size()) {
        // The star is tested before the literal comparison. Otherwise a '*' in the text would use
        // up the wildcard as an ordinary character, and "*x" would fail against "*".
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over when the text runs out match nothing, so "ab" fits "ab*".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace win::automation
