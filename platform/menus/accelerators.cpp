// Accelerator tables and TranslateAccelerator.
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/menus/accelerator_script.h"
#include "platform/menus/menu_state.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"

namespace win {
namespace {

using menus::AcceleratorTable;

PointerHandleTable<AcceleratorTable, HACCEL>& Tables() {
    return menus::MenuSubsystem().accelerators;
}

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

// GetKeyState sets the high bit of its SHORT while a key is down, so a negative value is the test
// and the toggle bit plays no part. The result uses the fVirt bits, which lets Match compare the
// two directly.
BYTE HeldModifiers() {
    BYTE held = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        held |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        held |= FCONTROL;
    if (GetKeyState(VK_MENU) < 0)
        held |= FALT;
    return held;
}

// Returns the first entry that fits, as a pointer into the table, or null. Key messages are
// compared only with FVIRTKEY entries and character messages only with the others.
const ACCEL* Match(const AcceleratorTable& table, const MSG& msg) {
    bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (!keyDown && !character)
        return nullptr;
    BYTE held = HeldModifiers();
    for (const ACCEL& entry : table.entries) {
        if (entry.key != msg.wParam)
            continue;
        bool virtualKey = entry.fVirt & FVIRTKEY;
        // The modifiers must be equal, not merely included: an entry for Ctrl+N does not fire
        // while Ctrl+Shift+N is held.
        if (keyDown && virtualKey && (entry.fVirt & kModifiers) == held)
            return &entry;
        // A character entry cares only about Alt: Shift and Ctrl are already in the character.
        if (character && !virtualKey && ((entry.fVirt & FALT) != 0) == ((held & FALT) != 0))
            return &entry;
    }
    return nullptr;
}

// The menu's own part: the pop-ups that hold the command are initialised as
// if the user opened them, and the command is refused when its entry is
// grayed or disabled once they have been.
bool MenuAllows(HWND window, UINT command) {
    // A window without a menu, or a menu that does not hold the command, has no say, so the
    // command goes through.
    HMENU menu = GetMenu(window);
    std::vector<menus::PopupStep> path;
    if (!IsMenu(menu) || !menus::FindCommandPath(menu, command, &path))
        return true;
    // A minimised window takes no command that its menu holds, as on the original.
    if (IsIconic(window))
        return false;
    // The pop-ups are initialised only while the window is enabled and nothing has the mouse
    // captured; otherwise the entry's present state decides.
    if (IsWindowEnabled(window) && !GetCapture()) {
        SendMessage(window, WM_INITMENU, HandleToWParam(menu), 0);
        for (const menus::PopupStep& step : path) {
            // Each handler may destroy the window, so it is checked again before every further
            // message.
            if (!IsWindow(window))
                return false;
            SendMessage(window, WM_INITMENUPOPUP, HandleToWParam(step.popup),
                        MAKELONG(static_cast<WORD>(step.position), 0));
        }
    }
    if (!IsWindow(window))
        return false;
    // The menu is fetched again because a handler may have replaced it. kNoMenuItem is a marker
    // and not a set of flags, so it is tested apart: an entry that has meanwhile gone does not
    // block the command.
    UINT state = GetMenuState(GetMenu(window), command, MF_BYCOMMAND);
    return state == kNoMenuItem || (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace

// The entries are copied, so the caller's array need not outlive the call.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    if (!entries || count <= 0)
        return nullptr;
    auto table = std::make_unique<AcceleratorTable>();
    table->entries.assign(entries, entries + count);
    return Tables().add(std::move(table));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    if (!Tables().find(table))
        return FALSE;
    Tables().remove(table);
    return TRUE;
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
    res::ResourceText found;
    if (!res::FindResource("ACCELERATORS", name, &found))
        return nullptr;
    std::vector<ACCEL> entries;
    menus::ScriptError error;
    if (!menus::ParseAcceleratorScript(std::string_view(found.text, found.length), &entries,
                                       &error)) {
        std::fprintf(stderr, "%s:%d: accelerators: %s\n",
                     found.scriptName ? found.scriptName : "resources",
                     found.firstLine + error.line - 1, error.message.c_str());
        return nullptr;
    }
    auto table = std::make_unique<AcceleratorTable>();
    table->entries = std::move(entries);
    return Tables().add(std::move(table));
}

// Returns 1 for each matching key, even when the menu refuses the command, so that the caller does
// not go on to treat it as ordinary input.
int TranslateAccelerator(HWND window, HACCEL handle, const MSG* msg) {
    const AcceleratorTable* table = Tables().find(handle);
    if (!table || !msg || !IsWindow(window))
        return 0;
    const ACCEL* entry = Match(*table, *msg);
    if (!entry)
        return 0;
    // Copied out now because entry points into the table, which a handler run by MenuAllows could
    // destroy.
    UINT command = entry->cmd;
    if (MenuAllows(window, command))
        SendMessage(window, WM_COMMAND, command, MAKELONG(0, 1));
    return 1;
}

}  // namespace win
