// The KERNEL services of the windowing layer: private profile files and the
// directories they and the downloads live in.
#pragma once

#include "platform/base/types.h"

namespace win {

// Profile files named without a '/' live in the Windows directory. Reads and
// writes go through a cache; WritePrivateProfileString(nullptr, nullptr,
// nullptr, file) writes the file to disk (a null file: every changed file);
// when that fails it returns FALSE with errno holding the reason.
// The cache is also written out when the program exits.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size,
                            LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// $XDG_CONFIG_HOME/tunnelix, else ~/.config/tunnelix; created when missing.
// Returns the length copied, or the size needed (with the NUL) when size is too small.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

// $XDG_DOWNLOAD_DIR, else ~/Downloads; created when missing. Returns as GetWindowsDirectory.
UINT GetDownloadDirectory(LPSTR buffer, UINT size);

}  // namespace win
