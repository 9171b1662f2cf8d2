// The desktop's list of top-level windows, topmost first. Topmost windows
// stay above the others and a window's owned pop-ups stay above it.
#include <algorithm>

#include "platform/user/core_state.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

std::vector<HWND>& order() {
    return Desktop()->children;
}

bool isTopmost(const Window* w) {
    return (w->exStyle & WS_EX_TOPMOST) != 0;
}

// Follows the owner chain upwards from the window's own owner, so a window doesn't count as owned
// by itself. The walk ends at the first owner handle that finds no record.
bool ownedBy(const Window* w, HWND owner) {
    for (const Window* o = FindWindowRecord(w->owner); o != nullptr;
         o = FindWindowRecord(o->owner)) {
        if (o->handle == owner)
            return true;
    }
    return false;
}

// Counts only the unbroken run at the head of the list, stopping at the first ordinary window or
// stale handle.
std::size_t topmostCount() {
    auto& list = order();
    std::size_t i = 0;
    while (i < list.size()) {
        const Window* other = FindWindowRecord(list[i]);
        if (other == nullptr || !isTopmost(other))
            break;
        ++i;
    }
    return i;
}

// The first index a window of its band may take.
std::size_t bandStart(const Window* w) {
    return isTopmost(w) ? 0 : topmostCount();
}

void erase(HWND h) {
    std::erase(order(), h);
}

// Moves the window's owned pop-ups (and theirs) to just above it, keeping
// their order among themselves.
void liftOwned(Window* w) {
    auto& list = order();
    std::vector<HWND> owned;
    // Collected before anything is erased, since erasing from the list would upset this loop.
    for (HWND h : list) {
        const Window* other = FindWindowRecord(h);
        if (other != nullptr && ownedBy(other, w->handle))
            owned.push_back(h);
    }
    if (owned.empty())
        return;
    for (HWND h : owned)
        erase(h);
    // Looked up only now because the erasures shift positions. With P1 and P2 owned by W, A P1 W
    // P2 becomes A P1 P2 W.
    auto at = std::find(list.begin(), list.end(), w->handle);
    list.insert(at, owned.begin(), owned.end());
}

}  // namespace

// Nothing is erased first, so the window must not be listed yet or its handle would stand there
// twice.
void InsertTopLevel(Window* w) {
    auto& list = order();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(bandStart(w)), w->handle);
    MarkScreenChanged();
}

void RemoveTopLevel(Window* w) {
    erase(w->handle);
    MarkScreenChanged();
}

void RaiseWindow(Window* w) {
    erase(w->handle);
    auto& list = order();
    std::size_t at = bandStart(w);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), w->handle);
    liftOwned(w);
    MarkScreenChanged();
}

void LowerWindow(Window* w) {
    erase(w->handle);
    auto& list = order();
    if (isTopmost(w)) {
        // The window is already out, so the count covers just the others: lowering T1 in T1 T2 T3
        // A inserts at 2, giving T2 T3 T1 A.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(topmostCount()), w->handle);
    } else {
        list.push_back(w->handle);
    }
    liftOwned(w);
    MarkScreenChanged();
}

void PlaceAfter(Window* w, Window* after) {
    if (after == nullptr || after == w)
        return;
    erase(w->handle);
    auto& list = order();
    auto it = std::find(list.begin(), list.end(), after->handle);
    std::size_t at =
        it == list.end() ? list.size() : static_cast<std::size_t>(it - list.begin()) + 1;
    // Keeps an ordinary window below the topmost run: placing A after T1 in T1 T2 A gives 1,
    // raised to 2.
    at = std::max(at, bandStart(w));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), w->handle);
    liftOwned(w);
    MarkScreenChanged();
}

}  // namespace win::user
