// The clipboard and the global memory blocks it trades in. CF_TEXT is
// bridged to the host's clipboard: the layer's ANSI text (UTF-8 where it is
// valid UTF-8, else Windows-1252, with CR LF line ends) becomes UTF-8 with LF
// on the host side, and host text comes back as UTF-8 with CR LF. Other
// formats stay inside the program.
#pragma once

#include <cstddef>

#include "platform/base/types.h"

namespace win {

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Blocks are always zeroed; GMEM_FIXED blocks are handles too and need GlobalLock.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
// FALSE once the lock count is back to zero, as on the original platform.
BOOL GlobalUnlock(HGLOBAL block);
// Null on success; the block itself when it is unknown or belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_OEMTEXT = 7;

// FALSE while another window has the clipboard open.
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard();
// Needs the clipboard open; drops every format and makes the opener the owner.
BOOL EmptyClipboard();
// The clipboard takes the block; the caller must not free it. Null on failure.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// The block stays the clipboard's; lock it to read, do not free it.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

}  // namespace win
