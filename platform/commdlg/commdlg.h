// The common file dialogs: GetSaveFileName and GetOpenFileName on one
// dialog, built from the layer's own controls in code (file_dialog_template.cpp).
//
// The dialog shows the name field over the files of the current directory
// that match the chosen filter, the current directory over the list of its
// subdirectories ("[..]" and "[name]"; a double click or Enter opens one),
// the filters in a drop-down list, a drop-down of places (home, Downloads, the
// first directory, /) in place of drives, OK, Cancel, Help (OFN_SHOWHELP) and
// Read Only (unless OFN_HIDEREADONLY). Typing a directory, "..", "~" or a
// pattern ("*.txt", "*.gif;*.jpg") into the name field and pressing Enter
// changes the directory or the filter. Patterns match without regard to case,
// "*.*" matches every name. Files whose names begin with '.' are listed only
// for a pattern that begins with '.', such directories never; typing their
// names still reaches them.
//
// On OK the name is completed against the current directory ("~" is home),
// lpstrDefExt is appended when the file name has no '.', and the path is
// checked: the directory must exist (always, unless OFN_NOVALIDATE, so
// OFN_PATHMUSTEXIST changes nothing), an Open with
// OFN_FILEMUSTEXIST needs an existing file ("<path>\nFile not found.\nPlease
// verify the correct filename was given."), and a Save with
// OFN_OVERWRITEPROMPT over an existing file asks "<path> already exists. Do
// you want to replace it?". Then lpstrFile receives the full path,
// nFileOffset the offset of its file name, nFileExtension the offset after
// the last '.' of the file name (the offset of the terminating NUL when it
// has none, 0 when it ends in '.'), nFilterIndex the filter chosen (from 1)
// and Flags OFN_READONLY from the check box and OFN_EXTENSIONDIFFERENT when
// lpstrDefExt is given and the extension is another. lpstrFileTitle, when
// given, receives the file name alone.
//
// ChooseDirectory is the same dialog for a directory: the file list shows the
// directory's files grayed, the name field follows the directory walked to
// (a path may be typed), and OK hands back the directory it names, which
// must exist, in lpstrFile as above; its default title is "Choose Directory".
//
// FALSE with CommDlgExtendedError() 0 means the user cancelled. A path that
// does not fit nMaxFile (or a name that does not fit nMaxFileTitle) is never
// cut: the call returns FALSE with FNERR_BUFFERTOOSMALL and the buffers are
// left as they were.
//
// The Help button sends the owner the registered message "commdlg_help"
// (RegisterWindowMessage) with wParam = the dialog and lParam = the
// OPENFILENAME. The dialog is centred over its owner (over the screen without
// one) and is found by automation as template FILEOPENORD.
#pragma once

#include "platform/base/types.h"

namespace win {

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    // Pairs of description and pattern, each ended by a NUL, the list by a
    // second NUL: "Text (*.TXT)\0*.txt\0All Files (*.*)\0*.*\0\0".
    LPCSTR lpstrFilter = nullptr;
    DWORD nFilterIndex = 0;  // 1 for the first pair; 0 or out of range: the first
    // In: the suggested name, a pattern or a path; out: the chosen path.
    LPSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;  // null: "Save As" or "Open"
    DWORD Flags = 0;
    UINT nFileOffset = 0;
    UINT nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;  // without the '.'
    LPARAM lCustData = 0;
};

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// CommDlgExtendedError results.
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

inline constexpr char HELPMSGSTRING[] = "commdlg_help";

// The dialog's template number and its controls' ids.
inline constexpr int FILEOPENORD = 1536;
inline constexpr int chx1 = 0x0410;     // Read Only
inline constexpr int pshHelp = 0x040E;  // Help
inline constexpr int stc1 = 0x0440;     // the current directory
inline constexpr int stc2 = 0x0441;     // "Save File as Type:" / "List Files of Type:"
inline constexpr int lst1 = 0x0460;     // files
inline constexpr int lst2 = 0x0461;     // directories
inline constexpr int cmb1 = 0x0470;     // filters
inline constexpr int cmb2 = 0x0471;     // places
inline constexpr int edt1 = 0x0480;     // file name

BOOL GetSaveFileName(OPENFILENAME* ofn);
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL ChooseDirectory(OPENFILENAME* ofn);
// The reason the last call returned FALSE; 0 after a cancel or a success.
DWORD CommDlgExtendedError();

}  // namespace win
