/*
 * Runs dialogs for the tests with a dialog procedure whose reactions come from the shared
 * behaviour object and which logs each WM_COMMAND in notifications. SetUp resets both globals and
 * makes the owner window; RunDialog and RunModal then hold the test's thread in a modal call while
 * the script drives the dialog from its own thread. The helpers that take a Driver reach windows
 * and the log through it, so the script does not touch UI state directly.
 */
#include "tests/platform/dialogs/dialog_harness.h"

#include "platform/automation/window_query.h"

void RegisterDialogTestResources();

namespace win::dialogs::testing {

Behaviour behaviour;
std::vector<Notification> notifications;

WORD LowWord(HWND hwnd) {
    return LOWORD(reinterpret_cast<std::uintptr_t>(hwnd));
}

RECT ClientRelative(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    POINT origin{0, 0};
    // Subtracting the client origin turns screen into client coordinates: a control at screen x
    // 120 in a client area that starts at 100 comes out at 20.
    ClientToScreen(dialog, &origin);
    OffsetRect(&r, -origin.x, -origin.y);
    return r;
}

BOOL RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (behaviour.onMessage)
        behaviour.onMessage(dialog, message, wParam, lParam);
    switch (message) {
        case WM_INITDIALOG:
            if (behaviour.onInit)
                behaviour.onInit(dialog);
            return behaviour.initResult;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // The command layout here has the id in wParam, the low half of the control's handle
            // in the low word of lParam and the code in its high word. LowWord gives tests the
            // same half of a handle to compare with.
            const WORD code = HIWORD(static_cast<std::uintptr_t>(lParam));
            notifications.push_back({id, LOWORD(static_cast<std::uintptr_t>(lParam)), code});
            // The notification is already logged at this point, so a handler that returns true
            // suppresses only the default ending, not the record.
            if (behaviour.onCommand && behaviour.onCommand(dialog, id, code))
                return TRUE;
            bool ends = id == IDOK || id == IDCANCEL;
            for (int e : behaviour.endIds)
                ends = ends || e == id;
            // Ids alone are not enough: another notification code from a control with an ending id
            // must not close the dialog.
            if (ends && code == BN_CLICKED)
                EndDialog(dialog, id);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

void DialogTest::SetUp() {
    RegisterDialogTestResources();
    // The globals outlive a test, and its hooks often capture that test's locals by reference, so
    // stale ones must go before any new window sends messages.
    behaviour = {};
    notifications.clear();
    owner_ = automation::testing::MakeOwnerWindow("DialogTestOwner", DefWindowProc, "Owner", 10, 10,
                                                  700, 500);
    ASSERT_NE(owner_, nullptr);
}

void DialogTest::TearDown() {
    // TearDown also runs when SetUp failed its assertion, so there may be no owner window to
    // destroy.
    if (IsWindow(owner_))
        DestroyWindow(owner_);
}

int DialogTest::RunDialog(int templateId, automation::Driver::ScriptBody script) {
    return RunModal(
        [&] {
            return DialogBox(kInstance, MAKEINTRESOURCE(static_cast<WORD>(templateId)), owner_,
                             RecordingDialogProc);
        },
        std::move(script));
}

int DialogTest::RunModal(const std::function<int()>& modal, automation::Driver::ScriptBody script) {
    return automation::testing::RunModalBeside(host_, modal, std::move(script));
}

HWND WaitForDialog(automation::Driver& d, int templateId) {
    HWND found = nullptr;
    // On a timeout found stays null, which callers must check before they use the handle. There is
    // no break, so the last matching window wins if several share the template id.
    d.waitUntil(
        [&] {
            for (HWND w : automation::VisibleTopLevelWindows()) {
                if (GetDialogTemplateId(w) == templateId)
                    found = w;
            }
            return found != nullptr;
        },
        3000);
    return found;
}

HWND Focus(automation::Driver& d) {
    return d.query([] { return GetFocus(); }).value_or(nullptr);
}

std::vector<Notification> Notifications(automation::Driver& d) {
    return d.query([] { return notifications; }).value_or(std::vector<Notification>{});
}

void ClearNotifications(automation::Driver& d) {
    d.run([] { notifications.clear(); });
}

LRESULT Send(automation::Driver& d, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // The odd fallback value marks a query without an answer, since 0 is a common genuine result.
    return d.query([&] { return SendMessage(control, message, wParam, lParam); }).value_or(-12345);
}

}  // namespace win::dialogs::testing
