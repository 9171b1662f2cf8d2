// Dialog styles, messages, results and the message box flags, with the values
// of the original 16-bit platform.
#pragma once

#include "platform/base/types.h"

namespace win {

// Origin takes the template's position unchanged when this is set, instead of counting it from the
// owner's client area.
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SYSMODAL = 0x02;
inline constexpr DWORD DS_LOCALEDIT = 0x20;
inline constexpr DWORD DS_SETFONT = 0x40;
// Build turns this into the extended style WS_EX_DLGMODALFRAME.
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_NOIDLEMSG = 0x100;

// These two start at the value of WM_USER, so a dialog's private messages must not reuse 0x0400
// and 0x0401.
inline constexpr UINT DM_GETDEFID = 0x0400;
inline constexpr UINT DM_SETDEFID = 0x0401;
// High word of DM_GETDEFID's result when there is a default push button.
inline constexpr WORD DC_HASDEFID = 0x534B;

// Per-dialog storage reached with GetWindowLong/SetWindowLong.
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_DLGPROC = 4;
// A pointer stored here fills bytes 8 to 15, the end of the 16 extra bytes the dialog class
// reserves.
inline constexpr int DWL_USER = 8;

inline constexpr int IDOK = 1;
// Closing a dialog is also reported as this command.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Each group has its own hex digit, so one value from each can be combined: 0x0124 is MB_YESNO,
// MB_ICONQUESTION and MB_DEFBUTTON2.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
// Shares bits with the hand and question icons, so compare after masking with MB_ICONMASK.
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

}  // namespace win
