// The MENU block of the resource script, one statement per line:
//
//   body      := statement*
//   statement := "MENUITEM" string "," id { sep option }
//              | "MENUITEM" "SEPARATOR"
//              | "POPUP" string { sep option } NEWLINE
//                    [ "BEGIN" | "{" ] statement* ( "END" | "}" )
//   sep       := "," | "|" | nothing
//   option    := GRAYED | INACTIVE | CHECKED | HELP | MENUBREAK | MENUBARBREAK
//                (each also spelt with the MF_ prefix; INACTIVE is MF_DISABLED)
//   id        := decimal or 0x hexadecimal, 0 to 65535
//   string    := "..." with C escapes (\t, \", \\, \xHH) or "" for a quote
//
// for example:
//   POPUP "&File"
//       MENUITEM "&Open\tEnter", 306
//       MENUITEM SEPARATOR
//       MENUITEM "E&xit", 304, GRAYED
//   END
#pragma once

#include <string_view>

#include "platform/base/types.h"
#include "platform/menus/script_tokens.h"

namespace win::menus {

// Builds a new menu bar from the body; null (and *error set) when a line is
// malformed, with nothing left allocated.
HMENU BuildMenuFromScript(std::string_view body, ScriptError* error);

}  // namespace win::menus
