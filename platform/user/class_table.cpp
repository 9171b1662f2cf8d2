/*
 * Keeps the registered window classes in one list and serves registration, lookup and the class
 * data of a window. Each entry owns copies of its names and its extra bytes, so the caller's
 * WNDCLASS strings need not outlive RegisterClass. Windows point at their class entry and are
 * counted in it, and an entry cannot be removed while that count is above zero. Reads and writes
 * through a window handle act on this shared entry.
 */
#include "platform/user/class_table.h"

#include <strings.h>

#include <cstring>
#include <memory>

#include "platform/gdi/surface_dc.h"
#include "platform/user/user_state.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// Entries are held by pointer, so a WindowClass address kept by a window stays good when the
// vector grows or other classes are erased.
std::vector<std::unique_ptr<user::WindowClass>>& classes() {
    return user::UserSubsystem().classes;
}

// A small integer in place of a name must be refused before the pointer is read, since it is no
// address.
bool validName(LPCSTR name) {
    return name != nullptr && !IS_INTRESOURCE(name) && *name != '\0';
}

}  // namespace

namespace user {

WindowClass* FindClass(LPCSTR name) {
    if (!validName(name))
        return nullptr;
    for (auto& c : classes()) {
        if (strcasecmp(c->name.c_str(), name) == 0)
            return c.get();
    }
    return nullptr;
}

}  // namespace user

ATOM RegisterClass(const WNDCLASS* wc) {
    if (wc == nullptr || wc->lpfnWndProc == nullptr || !validName(wc->lpszClassName))
        return 0;
    // Negative sizes would turn into huge ones in the cast to size_t below; 4096 bytes is the most
    // accepted for either kind.
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 4096 ||
        wc->cbWndExtra > 4096) {
        return 0;
    }
    if (user::FindClass(wc->lpszClassName) != nullptr)
        return 0;
    ATOM& nextAtom = user::UserSubsystem().nextAtom;
    // Atoms count upwards and are not given back by UnregisterClass, so registration fails for
    // good once the counter reaches 0xFFFF.
    if (nextAtom == 0xFFFF)
        return 0;
    auto c = std::make_unique<user::WindowClass>();
    c->atom = nextAtom++;
    c->name = wc->lpszClassName;
    // The copy still holds the caller's string pointers. They are cleared here and replaced by
    // owned strings; GetClassInfo puts pointers to those back. A menu given as a resource number
    // stays in info unchanged.
    c->info = *wc;
    c->info.lpszClassName = nullptr;
    if (wc->lpszMenuName != nullptr && !IS_INTRESOURCE(wc->lpszMenuName)) {
        c->menuName = wc->lpszMenuName;
        c->info.lpszMenuName = nullptr;
    }
    c->extraBytes.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
    ATOM atom = c->atom;
    classes().push_back(std::move(c));
    return atom;
}

// The instance is ignored: the name alone identifies a class.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    auto& list = classes();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!validName(className) || strcasecmp((*it)->name.c_str(), className) != 0)
            continue;
        // Live windows still read this entry through windowClass, so it must stay.
        if ((*it)->windowCount > 0)
            return FALSE;
        // The entry holds the handle of the class DC, so the DC has to go before the entry does.
        if ((*it)->classDC != nullptr)
            gdi::DestroySurfaceDC((*it)->classDC);
        list.erase(it);
        return TRUE;
    }
    return FALSE;
}

// The returned strings belong to the class entry: they last until the class is unregistered and
// must not be freed by the caller.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
    user::WindowClass* c = user::FindClass(className);
    if (c == nullptr || wc == nullptr)
        return FALSE;
    *wc = c->info;
    wc->lpszClassName = c->name.c_str();
    if (!c->menuName.empty())
        wc->lpszMenuName = c->menuName.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w->windowClass == nullptr || buffer == nullptr || bufferSize <= 0)
        return 0;
    // One byte is kept for the terminator. For "Button" and a buffer of 4, three bytes are copied,
    // giving "But" and a result of 3.
    std::size_t n = std::min(w->windowClass->name.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, w->windowClass->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Known indexes name a field of the class; other non-negative ones are byte offsets into the extra
// bytes. A result of 0 can be a stored zero as well as a failure.
LONG_PTR GetClassLong(HWND hwnd, int index) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w->windowClass == nullptr)
        return 0;
    const WNDCLASS& info = w->windowClass->info;
    switch (index) {
        case GCW_HBRBACKGROUND:
            return reinterpret_cast<LONG_PTR>(info.hbrBackground);
        case GCW_HCURSOR:
            return reinterpret_cast<LONG_PTR>(info.hCursor);
        case GCW_HICON:
            return reinterpret_cast<LONG_PTR>(info.hIcon);
        case GCL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(info.lpfnWndProc);
        case GCW_STYLE:
            return static_cast<LONG_PTR>(info.style);
        default:
            break;
    }
    auto& extra = w->windowClass->extraBytes;
    // The whole LONG must fit: if LONG has 4 bytes, index 4 needs at least 8 extra bytes. An
    // unknown negative index ends here too.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG) > extra.size())
        return 0;
    LONG value;
    // Copied bytewise because an offset need not be aligned for a LONG.
    std::memcpy(&value, extra.data() + index, sizeof value);
    return value;
}

// Returns the former value, read before the change. Other windows of the class are affected as
// well: DefWindowProc, for one, takes the background brush and the cursor from this entry.
LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w->windowClass == nullptr)
        return 0;
    LONG_PTR old = GetClassLong(hwnd, index);
    WNDCLASS& info = w->windowClass->info;
    switch (index) {
        case GCW_HBRBACKGROUND:
            info.hbrBackground = reinterpret_cast<HBRUSH>(value);
            return old;
        case GCW_HCURSOR:
            info.hCursor = reinterpret_cast<HCURSOR>(value);
            return old;
        case GCW_HICON:
            info.hIcon = reinterpret_cast<HICON>(value);
            return old;
        case GCL_WNDPROC:
            info.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GCW_STYLE:
            info.style = static_cast<UINT>(value);
            return old;
        default:
            break;
    }
    auto& extra = w->windowClass->extraBytes;
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG) > extra.size())
        return 0;
    // Extra bytes are stored in units of LONG, so a wider value is cut to that size.
    auto stored = static_cast<LONG>(value);
    std::memcpy(extra.data() + index, &stored, sizeof stored);
    return old;
}

}  // namespace win
