#include "tests/platform/dialogs/dialog_harness.h"

#include "platform/automation/key_chord.h"
#include "platform/automation/window_query.h"
#include "platform/gdi/gdi.h"

void RegisterDialogTestResources();

namespace win::dialogs::testing {

Behaviour behaviour;
std::vector<Notification> notifications;

WORD LowWord(HWND hwnd) {
    return LOWORD(reinterpret_cast<std::uintptr_t>(hwnd));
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
            const WORD code = HIWORD(static_cast<std::uintptr_t>(lParam));
            notifications.push_back({id, LOWORD(static_cast<std::uintptr_t>(lParam)), code});
            if (behaviour.onCommand && behaviour.onCommand(dialog, id, code))
                return TRUE;
            bool ends = id == IDOK || id == IDCANCEL;
            for (int e : behaviour.endIds)
                ends = ends || e == id;
            if (ends && code == BN_CLICKED)
                EndDialog(dialog, id);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

namespace {

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void EndEveryDialog() {
    // EndDialog refuses what is not a dialog, so the owner stays.
    for (HWND w : automation::VisibleTopLevelWindows())
        EndDialog(w, kRescued);
}

}  // namespace

void DialogTest::SetUp() {
    RegisterDialogTestResources();
    behaviour = {};
    notifications.clear();
    static const ATOM registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_WINDOW + 1});
        wc.lpszClassName = "DialogTestOwner";
        return RegisterClass(&wc);
    }();
    ASSERT_NE(registered, 0);
    owner_ = CreateWindow("DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 10, 10, 700, 500,
                          nullptr, nullptr, kInstance, nullptr);
    ASSERT_NE(owner_, nullptr);
    ShowWindow(owner_, SW_SHOWNORMAL);
    UpdateWindow(owner_);
}

void DialogTest::TearDown() {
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
    automation::Driver driver(host_);
    driver.start([script](automation::Driver& d) {
        script(d);
        // A failed expectation must not leave the test's UI thread waiting.
        d.run(EndEveryDialog);
    });
    const int result = modal();
    driver.finish();
    return result;
}

HWND WaitForDialog(automation::Driver& d, int templateId) {
    HWND found = nullptr;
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

HWND Item(automation::Driver& d, HWND dialog, int id) {
    return d.query([&] { return GetDlgItem(dialog, id); }).value_or(nullptr);
}

RECT ScreenRect(automation::Driver& d, HWND control) {
    return d
        .query([&] {
            RECT r{};
            GetWindowRect(control, &r);
            return r;
        })
        .value_or(RECT{});
}

bool ClickItem(automation::Driver& d, HWND dialog, int id) {
    const RECT r = ScreenRect(d, Item(d, dialog, id));
    return d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

bool Key(automation::Driver& d, const char* chord) {
    const auto parsed = automation::ParseKeyChord(chord);
    EXPECT_TRUE(parsed.has_value()) << chord;
    return parsed && d.key(*parsed);
}

HWND Focus(automation::Driver& d) {
    return d.query([] { return GetFocus(); }).value_or(nullptr);
}

std::string Text(automation::Driver& d, HWND control) {
    return d.query([&] { return automation::WindowText(control); }).value_or("<gone>");
}

std::vector<Notification> Notifications(automation::Driver& d) {
    return d.query([] { return notifications; }).value_or(std::vector<Notification>{});
}

void ClearNotifications(automation::Driver& d) {
    d.run([] { notifications.clear(); });
}

LRESULT Send(automation::Driver& d, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return d.query([&] { return SendMessage(control, message, wParam, lParam); }).value_or(-12345);
}

}  // namespace win::dialogs::testing
