// The state of one open file dialog and the steps its procedure takes.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/filter_list.h"
#include "platform/dialogs/dialog_template.h"

namespace win::commdlg {

inline constexpr int kNameLabel = 0x0442;  // "File Name:"

enum class FileDialogKind { Save, Open, Directory };

struct FileDialog {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    bool directoriesOnly = false;  // the directory chooser: the name field holds a directory
    std::string title;
    std::vector<FileFilter> filters;
    int firstFilter = -1;  // the filter selected when the dialog opens
    std::vector<std::string> places;
    std::string directory;  // absolute, shown in stc1
    std::string pattern;    // the files listed
    // The last plain file name in the name field; it comes back after the
    // user walks elsewhere, so a suggested name is not lost.
    std::string rememberedName;
    std::vector<std::string> listedDirectories;  // lst2's entries, "[..]" as ".."
    DWORD error = 0;
};

// The first directory, pattern and name from the caller's record; false
// when the record cannot be used (error set).
bool PrepareFileDialog(OPENFILENAME* ofn, FileDialogKind kind, FileDialog* dialog);

const dialogs::DialogTemplate& FileDialogTemplate();
BOOL FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Showing the state (file_dialog_view.cpp) ------------------------------
// Lists directory; false (with a message) when it cannot be read.
bool ChangeDirectory(HWND dialog, FileDialog& state, const std::string& directory);
void ShowNameField(HWND dialog, FileDialog& state);
// The places' entries, each cut at the front to fit the drop-down's face.
void ShowPlaces(HWND dialog, const FileDialog& state);
// Without the blanks around it.
std::string NameFieldText(HWND dialog);
void FocusNameField(HWND dialog);
int Complain(HWND dialog, const FileDialog& state, const std::string& text, UINT type);

// ---- OK (file_dialog_accept.cpp) ---------------------------------------------
// Walks, filters or ends the dialog on what the name field holds.
void AcceptNameField(HWND dialog, FileDialog& state);

}  // namespace win::commdlg
