// The dialog's first state from the caller's OPENFILENAME: the title, the
// filters, and the directory, pattern and name that lpstrFile and
// lpstrInitialDir give (a directory in lpstrFile wins, as on the original).
#include <unistd.h>

#include <cstring>

#include "platform/commdlg/directory_listing.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/name_pattern.h"
#include "platform/commdlg/path_text.h"
#include "platform/commdlg/places.h"

namespace win::commdlg {

namespace {

std::string WorkingDirectory() {
    char buffer[4096];
    // getcwd fails when the path does not fit the buffer or the directory has been removed; the
    // home directory then stands in.
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : HomeDirectory();
}

// Text of blanks alone becomes empty, so PrepareFileDialog treats it as no name. Blanks inside a
// name stay: " a b " gives "a b".
std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Tries the caller's directory, completed against the working directory if relative, then the
// working directory, then home. A caller's directory that does not exist is passed over without a
// message.
std::string StartDirectory(LPCSTR initialDirectory) {
    const std::string cwd = WorkingDirectory();
    if (initialDirectory && initialDirectory[0]) {
        const std::string chosen = CompletePath(initialDirectory, cwd);
        if (IsDirectory(chosen))
            return chosen;
    }
    return IsDirectory(cwd) ? CompletePath(cwd, "/") : HomeDirectory();
}

const char* DefaultTitle(FileDialogKind kind) {
    switch (kind) {
        case FileDialogKind::Save:
            return "Save As";
        case FileDialogKind::Open:
            return "Open";
        case FileDialogKind::Directory:
            break;
    }
    return "Choose Directory";
}

}  // namespace

// Returns false with the reason in dialog->error, before any other field of the state is set. The
// dialog pointer itself must not be null.
bool PrepareFileDialog(OPENFILENAME* ofn, FileDialogKind kind, FileDialog* dialog) {
    if (!ofn) {
        dialog->error = CDERR_INITIALIZATION;
        return false;
    }
    // The size is checked before the other fields are read, because a record of another size may
    // have another layout.
    if (ofn->lStructSize != sizeof(OPENFILENAME)) {
        dialog->error = CDERR_STRUCTSIZE;
        return false;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        dialog->error = CDERR_INITIALIZATION;
        return false;
    }
    dialog->ofn = ofn;
    dialog->save = kind == FileDialogKind::Save;
    dialog->directoriesOnly = kind == FileDialogKind::Directory;
    dialog->title = ofn->lpstrTitle && ofn->lpstrTitle[0] ? ofn->lpstrTitle : DefaultTitle(kind);
    dialog->filters = ParseFilters(ofn->lpstrFilter);
    const std::size_t count = dialog->filters.size();
    // nFilterIndex counts from 1. With three filters, 2 picks filters[1] and sets firstFilter to
    // 1, while 0 or 7 falls back to the first filter. Without filters the pattern is "*.*" and
    // firstFilter is -1, no selection.
    const std::size_t index =
        ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= count ? ofn->nFilterIndex : 1;
    dialog->pattern = count > 0 ? dialog->filters[index - 1].pattern : "*.*";
    dialog->firstFilter = count > 0 ? static_cast<int>(index) - 1 : -1;

    std::string directory = StartDirectory(ofn->lpstrInitialDir);
    // strnlen stops at nMaxFile, so a buffer without a NUL is not read past its end.
    std::string name = Trimmed(std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)));
    // "sub/a.txt" starts in sub with the name a.txt when sub exists; otherwise the start directory
    // stays and just a.txt is kept.
    if (name.find('/') != std::string::npos || name == "~") {
        const std::string full = CompletePath(name, directory);
        if (IsDirectory(full)) {
            directory = full;
            name.clear();
        } else if (IsDirectory(DirectoryOf(full))) {
            directory = DirectoryOf(full);
            name = std::string(FileNameOf(full));
        } else {
            name = std::string(FileNameOf(full));
        }
    }
    if (dialog->directoriesOnly) {
        // A bare name such as "src" has no slash and skipped the block above, so it is tried as a
        // subdirectory here. The name is dropped either way, since the chooser's field shows the
        // directory.
        if (!name.empty() && IsDirectory(CompletePath(name, directory)))
            directory = CompletePath(name, directory);
        name.clear();
    } else if (IsPattern(name)) {
        // A pattern in lpstrFile replaces the filter's, but firstFilter stays, so the combo box
        // still shows the filter chosen above.
        dialog->pattern = name;
        name.clear();
    }
    dialog->directory = directory;
    dialog->rememberedName = name;
    dialog->places = FileDialogPlaces(directory);
    return true;
}

}  // namespace win::commdlg
