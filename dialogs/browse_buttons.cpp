/*
 * Wraps the common directory and open-file dialogs for two Browse buttons. Both functions hand the
 * dialog a fixed buffer, let Chosen judge the result and write to the caller's string after a
 * success, so a cancel leaves that string as it was. The directory buffer is local to the call,
 * while the program's lives in ProgramBrowse and carries the last path into the next call.
 */
#include "dialogs/browse_buttons.h"

#include <cstring>
#include <string_view>

#include "platform/commdlg/commdlg.h"
#include "platform/dialogs/dialogs.h"
#include "shell/settings.h"

namespace {

// What the configuration dialog's Directory field holds.
constexpr int kDirectorySize = decltype(AppSettings::Directory)::kCapacity;

// Every file comes first: programs here have no extension.
constexpr std::string_view kProgramFilters =
    "All Files (*)|*|Programs (*.EXE)|*.exe|DOS Progs (*.COM)|*.com|Batch Files (*.BAT)|*.bat|"
    "PIFiles (*.PIF)|*.pif|All Files (*.*)|*.*";

constexpr const char* kFirstProgramDirectory = "/usr/bin";

// Pairs of description and pattern, each ended by a NUL, the list by a second.
std::string FilterPairs(std::string_view text) {
    std::string pairs(text);
    for (char& c : pairs) {
        if (c == '|')
            c = '\0';
    }
    // "A|*" becomes A, NUL, *, NUL, NUL: one NUL to end the last pattern and one to end the list.
    pairs.append(2, '\0');
    return pairs;
}

// True when the user chose; a path too long for the buffer is refused, never cut.
bool Chosen(win::BOOL result, win::HWND owner, const char* title, int size) {
    if (result)
        return true;
    // A plain cancel reports no such error and passes without a message.
    if (win::CommDlgExtendedError() == win::FNERR_BUFFERTOOSMALL) {
        // The size includes the closing NUL, so a buffer of 128 is reported as 127 characters.
        const std::string text = "The chosen path is too long: this field holds at most " +
                                 std::to_string(size - 1) + " characters.";
        win::MessageBox(owner, text.c_str(), title, win::MB_OK | win::MB_ICONEXCLAMATION);
    }
    return false;
}

}  // namespace

bool BrowseForDirectory(win::HWND owner, std::string* directory) {
    constexpr const char* kTitle = "Directory Browser";
    char path[kDirectorySize] = {};
    // One byte is held back, and the zeroed array then supplies the closing NUL.
    directory->copy(path, sizeof path - 1);
    win::OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = Settings.Directory.c_str();
    ofn.lpstrTitle = kTitle;
    ofn.Flags = win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
    if (!Chosen(win::ChooseDirectory(&ofn), owner, kTitle, kDirectorySize))
        return false;
    *directory = path;
    return true;
}

bool BrowseForProgram(win::HWND owner, std::string* program) {
    constexpr const char* kTitle = "Browser";
    // Kept in a variable because ofn stores just a pointer into it, which must stay valid until
    // the dialog returns.
    const std::string filters = FilterPairs(kProgramFilters);
    char(&fileName)[sizeof ProgramBrowse.FileName] = ProgramBrowse.FileName;
    win::OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters.c_str();
    // Filter numbers start at 1, so the first pair is preselected.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = fileName;
    ofn.nMaxFile = sizeof fileName;
    ofn.lpstrInitialDir = kFirstProgramDirectory;
    ofn.lpstrTitle = kTitle;
    ofn.Flags = win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY;
    if (!Chosen(win::GetOpenFileName(&ofn), owner, kTitle, sizeof fileName))
        return false;
    *program = std::string(fileName, strnlen(fileName, sizeof fileName));
    return true;
}
