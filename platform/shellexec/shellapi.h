// ShellExecute: starts a program, never through a shell. The parameter
// string is split into arguments at blanks and tabs; a double quote starts or
// ends a quoted run in which blanks are kept, and is itself dropped ("" is an
// empty argument). Backslashes are ordinary characters.
//
// Which program runs:
// - The accessory programs that exist only on the original platform map to
//   local stand-ins, by their name after any '\' or '/' and ignoring case,
//   with or without ".exe":
//   - documents, pictures, sounds and movies (notepad, write, wincode,
//     lview31, soundrec, dmwf, player, mplayer, pbrush) open with the desktop's
//     opener on the last argument: `xdg-open FILE`;
//   - the terminal programs (wtnvt, telnet) open a terminal running telnet:
//     `x-terminal-emulator -e telnet -- HOST [PORT]` (xterm when
//     x-terminal-emulator is missing). HOST is the first argument that is not
//     an option of the original program ("-t vt100" style: a one-letter option
//     takes the next argument as its value), so a host that begins with '-' is
//     never handed on; PORT is the next argument when it is a number other than telnet's own 23.
//     Without a host the terminal starts telnet at its prompt.
// - Any other program runs as given: a name with '/' as that path, else found
//   on PATH; a ".exe" suffix is dropped when the name without it is on PATH; a
//   Windows path ("c:\tools\x.exe") is reduced to its last component.
// - A file that is not a program (an existing file that is not executable)
//   opens with the desktop's opener, as a document does; so does a URL
//   ("https://...", "mailto:...": a scheme of two or more characters and a
//   ':'), given as the file, whose parameters are not used.
//
// Two environment variables name the stand-ins' programs instead, for tests
// and for users with other tools: TUNNELIX_OPEN_COMMAND replaces xdg-open and
// TUNNELIX_TERMINAL_COMMAND replaces the terminal program; each names one
// program (a path, or a name found on PATH), without arguments, and receives
// the same arguments.
//
// The program starts in its own session, in the given directory (null: ours),
// with our environment and our standard input, output and error and no other
// descriptor of ours; it is reaped when it ends, so it never lingers as a
// zombie. The show command is accepted and not used: the program's own
// window decides how it appears.
#pragma once

#include "platform/base/types.h"

namespace win {

// Results of 32 or less are failures, as on the original platform.
inline constexpr UINT SE_ERR_OOM = 0;  // out of memory or resources
inline constexpr UINT SE_ERR_FNF = 2;  // the program or file was not found
inline constexpr UINT SE_ERR_PNF = 3;  // the directory was not found
inline constexpr UINT SE_ERR_ACCESSDENIED = 5;
inline constexpr UINT SE_ERR_BADFORMAT = 11;  // not a program that can run
inline constexpr UINT SE_ERR_NOASSOC = 31;    // nothing can open this file or operation
// What a started program gives back: a value above 32.
inline constexpr UINT SE_STARTED = 33;

// operation: null, "" or "open" (ignoring case); any other gives SE_ERR_NOASSOC.
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                       LPCSTR directory, int showCommand);

}  // namespace win
