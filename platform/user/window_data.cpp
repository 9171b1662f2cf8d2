// Window longs and words, extra bytes, per-window data and properties.
#include <strings.h>

#include <cstring>

#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// Succeeds only if the whole T lies within the extra bytes, and otherwise leaves *value alone,
// which is why callers set it to 0 first. With 8 extra bytes, a 4-byte value fits at index 4 (4 +
// 4 = 8) but not at 5.
template <typename T>
bool readExtra(const user::Window* w, int index, T* value) {
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w->extraBytes.size()) {
        return false;
    }
    // Copying bytes lets index be any offset, aligned for T or not.
    std::memcpy(value, w->extraBytes.data() + index, sizeof(T));
    return true;
}

// Keeps the same bounds as readExtra; a value that would run past the end is not written even in
// part.
template <typename T>
bool writeExtra(user::Window* w, int index, T value) {
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w->extraBytes.size()) {
        return false;
    }
    std::memcpy(w->extraBytes.data() + index, &value, sizeof(T));
    return true;
}

// Negative indices name the window's own fields; the others its extra bytes.
template <typename Value>
Value ReadWindowValue(HWND hwnd, int index) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    // The window's fields are read at full pointer width, then narrowed to what Value can hold.
    if (index < 0)
        return static_cast<Value>(GetWindowLongPtr(hwnd, index));
    Value value = 0;
    readExtra(w, index, &value);
    return value;
}

// Returns the previous value, or 0 when the window is unknown or the bytes don't fit. Since the
// previous value may itself be 0, a 0 does not prove failure.
template <typename Value>
Value WriteWindowValue(HWND hwnd, int index, Value value) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    if (index < 0)
        return static_cast<Value>(SetWindowLongPtr(hwnd, index, value));
    // The old value has to be read before writeExtra overwrites it.
    Value old = ReadWindowValue<Value>(hwnd, index);
    return writeExtra(w, index, value) ? old : 0;
}

// Takes the new style except for four state bits, which stay as the window has them. EnableWindow,
// for one, changes WS_DISABLED together with focus, capture and a message, which a plain style
// write would bypass.
void applyStyle(user::Window* w, DWORD style) {
    DWORD keep = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE;
    // For a visible window given a style with WS_VSCROLL added but WS_VISIBLE missing, changed
    // holds WS_VSCROLL alone: the bar appears and the window stays visible.
    DWORD changed = (w->style ^ style) & ~keep;
    w->style = (w->style & keep) | (style & ~keep);
    if ((changed & WS_VSCROLL) != 0)
        w->vertical.shown = (style & WS_VSCROLL) != 0;
    if ((changed & WS_HSCROLL) != 0)
        w->horizontal.shown = (style & WS_HSCROLL) != 0;
    if (changed != 0)
        user::InvalidateFrame(w);
}

}  // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
        case GWL_ID:
            return static_cast<LONG_PTR>(w->id);
        case GWL_STYLE:
            // Passing through the signed LONG makes a style with its top bit set, such as
            // WS_POPUP, come back negative, as it does from GetWindowLong.
            return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
        case GWL_USERDATA:
            return w->userData;
        default:
            break;
    }
    // Other indices are offsets into the extra bytes; a negative one without a case above fails
    // the bounds check and gives 0.
    LONG_PTR value = 0;
    readExtra(w, index, &value);
    return value;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    // Read while the field still holds it, since the cases below overwrite the field and then
    // return this.
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
        case GWL_WNDPROC:
            // A null procedure is not stored: the current one stays, and is still returned.
            if (value != 0)
                w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_HINSTANCE:
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWL_ID:
            w->id = static_cast<UINT>(value);
            return old;
        case GWL_STYLE:
            applyStyle(w, static_cast<DWORD>(value));
            return old;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            return old;
        case GWL_USERDATA:
            w->userData = value;
            return old;
        default:
            break;
    }
    // An index without a case above ends here. Negative ones, GWL_HWNDPARENT among them, change
    // nothing and give 0.
    return writeExtra(w, index, value) ? old : 0;
}

LONG GetWindowLong(HWND hwnd, int index) {
    return ReadWindowValue<LONG>(hwnd, index);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return WriteWindowValue<LONG>(hwnd, index, value);
}

WORD GetWindowWord(HWND hwnd, int index) {
    return ReadWindowValue<WORD>(hwnd, index);
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    return WriteWindowValue<WORD>(hwnd, index, value);
}

// Held in a field separate from GWL_USERDATA, so the two values can't overwrite each other.
void SetWindowData(HWND hwnd, void* data) {
    if (user::Window* w = user::FindWindowRecord(hwnd))
        w->layerData = data;
}

void* GetWindowData(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    return w != nullptr ? w->layerData : nullptr;
}

// Names match without regard to case, and setting a name that exists replaces its value in place,
// so a window holds one entry per name. A resource number is refused because the name is read as
// text.
BOOL SetProp(HWND hwnd, LPCSTR name, void* data) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || name == nullptr || IS_INTRESOURCE(name))
        return FALSE;
    for (auto& p : w->properties) {
        if (strcasecmp(p.first.c_str(), name) == 0) {
            p.second = data;
            return TRUE;
        }
    }
    w->properties.emplace_back(name, data);
    return TRUE;
}

// Null can mean an unknown window, an unusable name, a name that was not set, or a stored null.
void* GetProp(HWND hwnd, LPCSTR name) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (auto& p : w->properties) {
        if (strcasecmp(p.first.c_str(), name) == 0)
            return p.second;
    }
    return nullptr;
}

// Hands the stored pointer back to the caller; the property list does not free what it points to.
void* RemoveProp(HWND hwnd, LPCSTR name) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (auto it = w->properties.begin(); it != w->properties.end(); ++it) {
        if (strcasecmp(it->first.c_str(), name) == 0) {
            // Fetched before the erase, which invalidates the iterator.
            void* data = it->second;
            w->properties.erase(it);
            return data;
        }
    }
    return nullptr;
}

// The result tells whether the window was disabled before the call, not whether the call
// succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
    // True when nothing would change: enabling a window that is already enabled compares true with
    // true and returns without sending WM_ENABLE.
    if ((enable != FALSE) == (wasDisabled == FALSE))
        return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window should not go on taking input, so focus and capture are given up if
        // the window or anything inside it holds them.
        user::Window* focus = user::FindWindowRecord(GetFocus());
        if (focus != nullptr && user::IsDescendant(w, focus))
            SetFocus(nullptr);
        if (user::IsDescendant(w, user::FindWindowRecord(GetCapture())))
            ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Tests the window's own bit only; IsEnabledChain takes the parents into account as well.
BOOL IsWindowEnabled(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

}  // namespace win
