// Runs a dialog on the test's (UI) thread while an automation script acts on
// it from its own thread, and records the notifications the dialog receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/dialogs/dialogs.h"
#include "platform/presenter/headless_host.h"
#include "tests/platform/automation/modal_beside_script.h"
#include "tests/platform/automation/script_steps.h"

namespace win::dialogs::testing {

inline const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10001});
using automation::testing::ClickItem;
using automation::testing::Item;
using automation::testing::Key;
using automation::testing::kRescued;
using automation::testing::ScreenRect;
using automation::testing::Text;

struct Notification {
    int id = 0;
    WORD handleLow = 0;
    WORD code = 0;
    bool operator==(const Notification&) const = default;
};

// How the recording dialog procedure behaves; reset for every test.
struct Behaviour {
    BOOL initResult = TRUE;
    std::function<void(HWND)> onInit;
    // Returns true when it handled the command; else IDOK, IDCANCEL and the
    // ids in endIds end the dialog with their id.
    std::function<bool(HWND, int id, WORD code)> onCommand;
    std::vector<int> endIds;
    // Sees every message first.
    std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;
};

extern Behaviour behaviour;
extern std::vector<Notification> notifications;
BOOL RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

WORD LowWord(HWND hwnd);
// UI thread: the control's window rectangle in the dialog's client coordinates.
RECT ClientRelative(HWND dialog, HWND control);

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // DialogBox on template id, owned by owner_, while script runs.
    int RunDialog(int templateId, automation::Driver::ScriptBody script);
    // Any modal call (a message box...) on this thread while script runs.
    int RunModal(const std::function<int()>& modal, automation::Driver::ScriptBody script);

    presenter::HeadlessHost host_;
    HWND owner_ = nullptr;
};

// ---- Script thread ----------------------------------------------------------
HWND WaitForDialog(automation::Driver& d, int templateId);
HWND Focus(automation::Driver& d);
std::vector<Notification> Notifications(automation::Driver& d);
void ClearNotifications(automation::Driver& d);
LRESULT Send(automation::Driver& d, HWND control, UINT message, WPARAM wParam = 0,
             LPARAM lParam = 0);

}  // namespace win::dialogs::testing
