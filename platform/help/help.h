// The help engine: WinHelp opens a help window on a topic of a help file,
// keyed by context number. The file is the program's HELP resource of that
// name (see platform/resources/resources.h); when the program has none, a
// file of that name in the Windows directory (GetWindowsDirectory), or at
// the path given when the name has a '/'. Its format is described at the top
// of platform/help/help_document.h.
#pragma once

#include "platform/base/types.h"

namespace win {

// Commands, with the values of the original platform.
inline constexpr UINT HELP_CONTEXT = 0x0001;   // data: the context number
inline constexpr UINT HELP_QUIT = 0x0002;      // the owner needs the file no more
inline constexpr UINT HELP_INDEX = 0x0003;     // the contents topic
inline constexpr UINT HELP_CONTENTS = 0x0003;  // the same command

// One help window per file: a later request for the same file brings it to
// the top on the new topic, and the topic it showed goes onto Back's list.
// HELP_QUIT closes the window once no owner that asked for it still uses it.
// FALSE for an unknown command or a file that cannot be found or read (the
// window then says so).
BOOL WinHelp(HWND owner, LPCSTR file, UINT command, DWORD data);

}  // namespace win
