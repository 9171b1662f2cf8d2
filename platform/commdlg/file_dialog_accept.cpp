// OK on the name field: a pattern filters, a directory is walked into, and a
// file name is completed, checked and handed back in the caller's record.
#include <strings.h>

#include <climits>
#include <cstring>

#include "platform/commdlg/directory_listing.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/name_pattern.h"
#include "platform/commdlg/path_text.h"
#include "platform/dialogs/dialogs.h"

namespace win::commdlg {

namespace {

// A null lpstrDefExt gives an empty string, which the callers read as no default. Leading dots go,
// so ".txt" and "txt" both give "txt".
std::string DefaultExtension(const OPENFILENAME& ofn) {
    std::string extension = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    while (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    return extension;
}

// An Open keeps a name without extension that exists as typed.
std::string WithDefaultExtension(const FileDialog& state, const std::string& path) {
    const std::string extension = DefaultExtension(*state.ofn);
    if (extension.empty() || HasExtension(path))
        return path;
    const std::string extended = path + "." + extension;
    // With default "txt", Open turns "notes" into "notes.txt" unless just "notes" exists; when
    // both exist the extended name wins. Save extends in either case.
    if (!state.save && Exists(path) && !Exists(extended))
        return path;
    return extended;
}

// The new pattern goes into the state first because ChangeDirectory filters its listing by
// state.pattern. If the directory cannot be read, the old pattern returns, so the state still
// matches the lists on screen.
void ApplyPattern(HWND dialog, FileDialog& state, const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const std::string previous = state.pattern;
    state.pattern = std::string(FileNameOf(path));
    if (!ChangeDirectory(dialog, state, directory)) {
        state.pattern = previous;
        FocusNameField(dialog);
        return;
    }
    SetDlgItemText(dialog, edt1, state.pattern.c_str());
    FocusNameField(dialog);
}

std::string MissingDirectoryText(const std::string& directory) {
    return directory + "\nThis directory does not exist.\nCheck the path and try again.";
}

// The problem that keeps the dialog open, or empty when the path will do.
std::string ProblemWith(const FileDialog& state, const std::string& typed,
                        const std::string& path) {
    const std::string_view name = FileNameOf(path);
    // This test stands before OFN_NOVALIDATE, so that flag does not lift the length limit, which
    // counts bytes.
    if (name.size() > NAME_MAX)
        return std::string(name) + "\nThe file name is not valid.";
    if (state.ofn->Flags & OFN_NOVALIDATE)
        return {};
    // AcceptNameField has already walked into directories that exist, so a name typed with a slash
    // at its end can here mean just a missing one.
    if (typed.ends_with('/') || !IsDirectory(DirectoryOf(path)))
        return MissingDirectoryText(DirectoryOf(path));
    if (!state.save && (state.ofn->Flags & OFN_FILEMUSTEXIST) && !Exists(path))
        return path + "\nFile not found.\nPlease verify the correct filename was given.";
    return {};
}

// Asks only when saving over an existing path with OFN_OVERWRITEPROMPT set. Any answer but IDYES
// counts as a refusal and keeps the dialog open.
bool MayReplace(HWND dialog, const FileDialog& state, const std::string& path) {
    if (!state.save || !(state.ofn->Flags & OFN_OVERWRITEPROMPT) || !Exists(path))
        return true;
    return Complain(dialog, state, path + " already exists. Do you want to replace it?",
                    MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// Strictly less, to leave room for the NUL: with a capacity of 260, 259 characters fit and 260 do
// not. A capacity of 0 fits nothing.
bool Fits(const std::string& text, DWORD capacity) {
    return text.size() < capacity;
}

// Both buffers are measured before anything is written, so a failure leaves the caller's record as
// it was. The dialog then ends with FALSE, as on Cancel, and state.error tells the two apart.
void HandBack(HWND dialog, FileDialog& state, const std::string& path) {
    OPENFILENAME& ofn = *state.ofn;
    const std::string_view name = FileNameOf(path);
    if (!Fits(path, ofn.nMaxFile) ||
        (ofn.lpstrFileTitle && !Fits(std::string(name), ofn.nMaxFileTitle))) {
        state.error = FNERR_BUFFERTOOSMALL;
        EndDialog(dialog, FALSE);
        return;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    if (ofn.lpstrFileTitle) {
        // A string_view does not promise a NUL after its last character, so the terminator is
        // written separately.
        std::memcpy(ofn.lpstrFileTitle, name.data(), name.size());
        ofn.lpstrFileTitle[name.size()] = '\0';
    }
    ofn.nFileOffset = static_cast<UINT>(FileNameOffset(path));
    ofn.nFileExtension = static_cast<UINT>(ExtensionOffset(path));
    const LRESULT filter = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
    // The combo box counts from 0 and nFilterIndex from 1, so entry 0 is handed back as 1. With no
    // selection the result is negative and the caller's index stays.
    if (filter >= 0)
        ofn.nFilterIndex = static_cast<DWORD>(filter) + 1;
    // Both flags also carry results, so values the caller passed in are cleared before the new
    // ones are set.
    ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED)
        ofn.Flags |= OFN_READONLY;
    const std::string wanted = DefaultExtension(ofn);
    const std::string extension = ofn.nFileExtension > 0 && ofn.nFileExtension < path.size()
                                      ? path.substr(ofn.nFileExtension)
                                      : std::string();
    // Case is ignored: extension "TXT" agrees with default "txt", while "doc" or no extension at
    // all sets the flag. Without a default the flag stays clear.
    if (!wanted.empty() && strcasecmp(extension.c_str(), wanted.c_str()) != 0)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    EndDialog(dialog, TRUE);
}

// The directory chooser hands back the directory named, which must exist.
void AcceptDirectory(HWND dialog, FileDialog& state, const std::string& completed) {
    if (!IsDirectory(completed)) {
        Complain(dialog, state, MissingDirectoryText(completed), MB_OK | MB_ICONEXCLAMATION);
        FocusNameField(dialog);
        return;
    }
    HandBack(dialog, state, completed);
}

}  // namespace

// The order of the tests matters. The directory chooser comes first, so patterns and file names
// play no part there. Directories are tested before the default extension is added, so typing
// "src" enters src instead of asking for "src.txt". The dialog closes only through HandBack.
void AcceptNameField(HWND dialog, FileDialog& state) {
    const std::string typed = NameFieldText(dialog);
    if (typed.empty())
        return;
    const std::string completed = CompletePath(typed, state.directory);
    if (state.directoriesOnly) {
        AcceptDirectory(dialog, state, completed);
        return;
    }
    if (IsPattern(FileNameOf(completed))) {
        ApplyPattern(dialog, state, completed);
        return;
    }
    if (IsDirectory(completed)) {
        // When the change fails, ChangeDirectory has already told the user, and the typed text
        // stays in the field to be corrected.
        if (ChangeDirectory(dialog, state, completed))
            ShowNameField(dialog, state);
        FocusNameField(dialog);
        return;
    }
    const std::string path = WithDefaultExtension(state, completed);
    if (const std::string problem = ProblemWith(state, typed, path); !problem.empty()) {
        Complain(dialog, state, problem, MB_OK | MB_ICONEXCLAMATION);
        FocusNameField(dialog);
        return;
    }
    if (!MayReplace(dialog, state, path)) {
        FocusNameField(dialog);
        return;
    }
    HandBack(dialog, state, path);
}

}  // namespace win::commdlg
