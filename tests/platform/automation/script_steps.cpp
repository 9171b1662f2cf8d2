#include "tests/platform/automation/script_steps.h"

#include <gtest/gtest.h>

#include "platform/automation/key_chord.h"
#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"

namespace win::automation::testing {

HWND Item(Driver& d, HWND dialog, int id) {
    return d.query([&] { return GetDlgItem(dialog, id); }).value_or(nullptr);
}

std::string Text(Driver& d, HWND window) {
    return d.query([&] { return WindowText(window); }).value_or("<gone>");
}

RECT ScreenRect(Driver& d, HWND window) {
    return d
        .query([&] {
            RECT r{};
            GetWindowRect(window, &r);
            return r;
        })
        .value_or(RECT{});
}

bool ClickCentre(Driver& d, HWND window) {
    const RECT r = ScreenRect(d, window);
    return d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

bool ClickItem(Driver& d, HWND dialog, int id) {
    return ClickCentre(d, Item(d, dialog, id));
}

bool Key(Driver& d, const char* chord) {
    const auto parsed = ParseKeyChord(chord);
    EXPECT_TRUE(parsed.has_value()) << chord;
    return parsed && d.key(*parsed);
}

}  // namespace win::automation::testing
