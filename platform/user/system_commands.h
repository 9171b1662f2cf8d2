// WM_SYSCOMMAND and the non-client mouse and key messages as DefWindowProc
// carries them out.
#pragma once

#include "platform/user/user.h"

namespace win::user {

LRESULT DefSysCommand(HWND hwnd, WPARAM command, LPARAM lParam);
LRESULT DefNonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam);
LRESULT DefNonClientDoubleClick(HWND hwnd, WPARAM hit, LPARAM lParam);
LRESULT DefSysKey(HWND hwnd, UINT message, WPARAM key, LPARAM lParam);

}  // namespace win::user
