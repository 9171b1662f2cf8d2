// Showing the dialog's state: the two lists, the current directory (cut at
// the front when it is too wide), the place that holds it and the name field.
#include "platform/commdlg/directory_listing.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/places.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"

namespace win::commdlg {

namespace {

// Drawing is off while the entries go in, to avoid a repaint for each one; the list is then
// invalidated so that the new contents appear.
void FillList(HWND list, const std::vector<std::string>& entries, bool bracketed) {
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) {
        const std::string text = bracketed ? "[" + entry + "]" : entry;
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

int TextWidth(HDC dc, const std::string& text) {
    SIZE size;
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// "/home/user/a/very/long/path" becomes ".../long/path" when it is wider
// than width in the control's font.
std::string FittedPath(HWND control, const std::string& path, int width) {
    HDC dc = GetDC(control);
    // The control's own font has to be in the DC, or the text would be measured in the default
    // one.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)));
    std::string shown = path;
    std::size_t cut = 0;
    // Each turn drops one more leading directory: "/home/user/a" becomes ".../user/a", then
    // ".../a". When no further slash is found the last text is kept, even if it is still too wide.
    while (TextWidth(dc, shown) > width) {
        cut = path.find('/', cut + 1);
        if (cut == std::string::npos)
            break;
        shown = "..." + path.substr(cut);
    }
    // The font belongs to the control, so the DC gets its old one back before release.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return shown;
}

int ClientWidth(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    // A client rectangle starts at 0, so its right edge is the width.
    return client.right;
}

}  // namespace

// Entries are appended without clearing the combo box, so a second call would double them. The
// texts may be shortened, which is why ChoosePlace takes the full path from state.places by index.
void ShowPlaces(HWND dialog, const FileDialog& state) {
    HWND combo = GetDlgItem(dialog, cmb2);
    // The face holds the text beside the arrow button, inside a small margin.
    const int width = ClientWidth(combo) - GetSystemMetrics(SM_CXVSCROLL) - 6;
    for (const std::string& place : state.places) {
        const std::string shown = FittedPath(combo, place, width);
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
}

// The directory is read before the state is touched, so a failure shows a message and leaves state
// and lists as they were. The listing follows state.pattern, so a caller with a new pattern must
// store it first. Passing state.directory itself is fine and serves as a refresh.
bool ChangeDirectory(HWND dialog, FileDialog& state, const std::string& directory) {
    const DirectoryContents contents = ReadDirectory(directory, state.pattern);
    if (!contents.readable) {
        Complain(dialog, state, directory + "\nThis directory cannot be read.",
                 MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    state.directory = directory;
    state.listedDirectories.clear();
    // The root has no parent to offer. Elsewhere ".." is entry 0 and the directories read follow
    // from 1, in the same order in the vector and in the list box.
    if (directory != "/")
        state.listedDirectories.push_back("..");
    state.listedDirectories.insert(state.listedDirectories.end(), contents.directories.begin(),
                                   contents.directories.end());
    FillList(GetDlgItem(dialog, lst1), contents.files, false);
    FillList(GetDlgItem(dialog, lst2), state.listedDirectories, true);
    HWND label = GetDlgItem(dialog, stc1);
    SetDlgItemText(dialog, stc1, FittedPath(label, directory, ClientWidth(label)).c_str());
    SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL,
                       static_cast<WPARAM>(PlaceHolding(state.places, directory)), 0);
    // In the chooser the field is the current directory, so it follows each change. In the other
    // dialogs the caller decides, as the user may have typed a name.
    if (state.directoriesOnly)
        ShowNameField(dialog, state);
    return true;
}

// The chooser shows its directory; otherwise a remembered file name goes before the pattern.
void ShowNameField(HWND dialog, FileDialog& state) {
    const std::string& text = state.directoriesOnly          ? state.directory
                              : state.rememberedName.empty() ? state.pattern
                                                             : state.rememberedName;
    SetDlgItemText(dialog, edt1, text.c_str());
}

std::string NameFieldText(HWND dialog) {
    HWND edit = GetDlgItem(dialog, edt1);
    const int length = GetWindowTextLength(edit);
    // The length leaves out the NUL that GetWindowText writes, so the buffer has one more
    // character and is cut back afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    const std::size_t first = text.find_first_not_of(" \t");
    // A field of blanks counts as empty, and AcceptNameField then does nothing.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void FocusNameField(HWND dialog) {
    // Unlike a bare SetFocus, WM_NEXTDLGCTL also keeps the default button right and selects the
    // field's text. The TRUE says that wParam is a window handle.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, edt1)), TRUE);
}

// The button pressed is returned, which MayReplace needs for its question; the plain messages
// ignore it.
int Complain(HWND dialog, const FileDialog& state, const std::string& text, UINT type) {
    return MessageBox(dialog, text.c_str(), state.title.c_str(), type);
}

}  // namespace win::commdlg
