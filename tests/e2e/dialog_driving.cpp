/*
 * Finds a dialog by its template and works its controls with clicks at screen points, so a control
 * has to be visible and uncovered to receive one.
 */
#include "tests/e2e/dialog_driving.h"

#include "platform/automation/window_query.h"
#include "platform/user/user.h"

namespace e2e {
namespace {

constexpr int kWaitMs = 10'000;

}  // namespace

win::HWND WaitForDialog(win::automation::Driver& d, int templateId) {
    win::HWND dialog = nullptr;
    d.waitUntil(
        [&] { return (dialog = win::automation::FindVisibleDialogById(templateId)) != nullptr; },
        kWaitMs);
    return dialog;
}

void ClickControl(win::automation::Driver& d, win::HWND dialog, int id) {
    // GetWindowRect answers in screen coordinates; without an answer nothing is clicked.
    const auto centre = d.query([&] {
        win::RECT rect{};
        win::GetWindowRect(win::automation::FindControl(dialog, id), &rect);
        return win::POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    });
    if (centre)
        d.click(centre->x, centre->y);
}

}  // namespace e2e
