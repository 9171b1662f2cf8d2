/*
 * Puts the window core's shared state back to its starting values, going through the ordinary
 * destroy, release and unregister calls first, while the tables they work on are still filled.
 */
#include "platform/user/user_state.h"

#include "platform/gdi/gdi.h"
#include "platform/user/device_contexts.h"
#include "platform/user/styles.h"

namespace win::user {

void ResetUserState() {
    UserState& state = UserSubsystem();
    // Owned pop-ups go with their owners; a window that refuses to go ends the sweep.
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top;
         top = GetWindow(GetDesktopWindow(), GW_CHILD)) {
        if (!DestroyWindow(top))
            break;
    }
    // The copy keeps this loop valid even if releasing a DC edits state.leases.
    for (const DCLease lease : std::vector<DCLease>(state.leases))
        ReleaseAcquiredDC(lease.dc);
    std::vector<std::string> classNames;
    for (const auto& c : state.classes)
        classNames.push_back(c->name);
    for (const std::string& name : classNames)
        UnregisterClass(name.c_str(), nullptr);
    if (state.iconTitleFont)
        DeleteObject(state.iconTitleFont);
    state.core = CoreState{};
    // Atoms restart only when no class is left; otherwise a new class could get the atom of one
    // that stayed registered.
    if (state.classes.empty())
        state.nextAtom = kFirstClassAtom;
    state.input = InputQueues{};
    state.posted = PostedQueue{};
    state.lastPress = LastPress{};
    state.timers.clear();
    state.backend = nullptr;
    state.headless = HeadlessBackend{};
    state.messageNames.clear();
    state.iconTitleFont = nullptr;
}

}  // namespace win::user
