/*
 * Lets test scripts find, read and click windows through a Driver. The reading helpers pass a
 * lambda to query, so the window calls run where the driver executes it, and replace a missing
 * answer with a fallback such as null or "<gone>". The click helpers build on them.
 */
#include "tests/platform/automation/script_steps.h"

#include <gtest/gtest.h>

#include "platform/automation/key_chord.h"
#include "platform/automation/window_query.h"
#include "platform/controls/control_constants.h"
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
    // The check on parsed comes first, so a chord that did not parse is never dereferenced.
    return parsed && d.key(*parsed);
}

HWND WaitForDialogTemplate(Driver& d, int templateId) {
    HWND found = nullptr;
    // The wait's own result is not needed: found is still null if time ran out.
    d.waitUntil(
        [&] {
            found = FindVisibleDialogById(templateId);
            return found != nullptr;
        },
        3000);
    return found;
}

POINT ListEntryPoint(Driver& d, HWND list, int index) {
    return d
        .query([&] {
            const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
            if (index < 0 || index >= count)
                return POINT{-1, -1};
            // Scrolling has to come before LB_GETITEMRECT, whose rectangle depends on which entry
            // is at the top.
            SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
            RECT rect{};
            SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&rect));
            POINT p{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            ClientToScreen(list, &p);
            return p;
        })
        .value_or(POINT{-1, -1});
}

}  // namespace win::automation::testing
