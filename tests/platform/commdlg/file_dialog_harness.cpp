/*
 * Gives each test a throwaway home directory and an owner window, then runs a modal file dialog
 * while a script drives it. A test gets its OPENFILENAME from Record and passes it to RunSave or
 * RunOpen; the script finds windows, types, clicks and reads lists through the free functions. The
 * record points into buffer_ and root_, so the fixture must outlive the call. Help messages that
 * reach the owner collect in helpRequests, which SetUp empties so that no test sees another's.
 */
#include "tests/platform/commdlg/file_dialog_harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "tests/platform/automation/modal_beside_script.h"
#include "tests/platform/files/temporary_directory.h"

namespace win::commdlg::testing {

std::vector<HelpRequest> helpRequests;

namespace {

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // RegisterWindowMessage returns the same number for the same string, so sender and receiver
    // agree without a shared constant.
    if (message == RegisterWindowMessage(HELPMSGSTRING)) {
        helpRequests.push_back({reinterpret_cast<HWND>(wParam), lParam});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A message box over the file dialog needs a rescue pass of its own.
constexpr int kRescuePasses = 2;

}  // namespace

void FileDialogTest::SetUp() {
    helpRequests.clear();
    const std::string made = MakeTemporaryDirectory("tnxdlg");
    ASSERT_FALSE(made.empty());
    // Tests compare root_ with the path the dialog displays, so symbolic links are resolved first.
    root_ = std::filesystem::canonical(made).string();
    // Set before a dialog opens: tests expect "~" and the places list to lead into the scratch
    // tree.
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_DOWNLOAD_DIR", Path("Downloads").c_str(), 1);
    MakeDirectory("Downloads");
    owner_ = automation::testing::MakeOwnerWindow("FileDialogTestOwner", OwnerProc, "Owner", 40, 30,
                                                  620, 440);
    ASSERT_NE(owner_, nullptr);
}

void FileDialogTest::TearDown() {
    if (IsWindow(owner_))
        DestroyWindow(owner_);
    // With an error_code, a failed removal does not throw out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

BOOL FileDialogTest::RunSave(OPENFILENAME& ofn, automation::Driver::ScriptBody script) {
    return automation::testing::RunModalBeside(
        host_, [&] { return GetSaveFileName(&ofn); }, std::move(script), kRescuePasses);
}

BOOL FileDialogTest::RunOpen(OPENFILENAME& ofn, automation::Driver::ScriptBody script) {
    return automation::testing::RunModalBeside(
        host_, [&] { return GetOpenFileName(&ofn); }, std::move(script), kRescuePasses);
}

OPENFILENAME FileDialogTest::Record(const char* initialName, LPCSTR filters, DWORD flags) {
    // Copying lets callers pass a temporary's c_str(); a name over 259 characters is cut.
    std::snprintf(buffer_, sizeof buffer_, "%s", initialName);
    OPENFILENAME ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFilter = filters;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer_;
    ofn.nMaxFile = sizeof buffer_;
    ofn.lpstrInitialDir = root_.c_str();
    ofn.Flags = flags;
    return ofn;
}

void FileDialogTest::MakeFile(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    std::ofstream(Path(relative)) << relative;
}

void FileDialogTest::MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(Path(relative));
}

HWND WaitForFileDialog(automation::Driver& d) {
    return automation::testing::WaitForDialogTemplate(d, FILEOPENORD);
}

HWND WaitForMessageBox(automation::Driver& d, HWND fileDialog) {
    HWND found = nullptr;
    d.waitUntil(
        [&] {
            const std::vector<HWND> windows = automation::VisibleTopLevelWindows();
            // Each poll sets found afresh, so a wait that runs out returns null.
            found = !windows.empty() && windows.front() != fileDialog ? windows.front() : nullptr;
            return found != nullptr;
        },
        3000);
    return found;
}

std::vector<std::string> Entries(automation::Driver& d, HWND dialog, int id) {
    // A failed query and a missing list both give an empty vector, just as an empty list does.
    return d
        .query([&] {
            return automation::ListItems(GetDlgItem(dialog, id))
                .value_or(std::vector<std::string>{});
        })
        .value_or(std::vector<std::string>{});
}

void EnterName(automation::Driver& d, HWND dialog, const std::string& text) {
    d.run([&] {
        HWND edit = GetDlgItem(dialog, edt1);
        // TRUE marks wParam as a window handle. Focus moved this way selects the field's text, so
        // typing replaces it.
        SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    });
    d.type(text);
    Key(d, "Enter");
}

bool DoubleClickEntry(automation::Driver& d, HWND dialog, int id, int index) {
    const POINT at = automation::testing::ListEntryPoint(d, Item(d, dialog, id), index);
    return at.x >= 0 && d.doubleClick(at.x, at.y);
}

bool IsVisible(automation::Driver& d, HWND window) {
    return d.query([&] { return IsWindowVisible(window) != FALSE; }).value_or(false);
}

int FocusId(automation::Driver& d) {
    return d
        .query([] {
            HWND focus = GetFocus();
            // A combo box's edit or list speaks for its combo box.
            HWND parent = GetParent(focus);
            // For edt1 the parent is the dialog, which has no control id, so focus stays. For the
            // inner edit of cmb1 the parent has an id and a parent of its own, so cmb1 is
            // reported.
            if (parent && GetDlgCtrlID(parent) && GetParent(parent))
                focus = parent;
            return GetDlgCtrlID(focus);
        })
        .value_or(-1);
}

}  // namespace win::commdlg::testing
