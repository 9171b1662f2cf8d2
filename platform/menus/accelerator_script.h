// The ACCELERATORS block of the resource script, one entry per line:
//
//   entry  := event "," id { "," flag }
//   event  := "c"        a character (ASCII) or, with VIRTKEY, the key of a
//                        letter or digit ("N" is the N key)
//           | "^c"       Ctrl with a letter (ASCII only)
//           | number     a character code, or a key code with VIRTKEY
//           | VK_name    a virtual key (VIRTKEY only)
//   id     := decimal or 0x hexadecimal, 0 to 65535
//   flag   := VIRTKEY | ASCII | NOINVERT | ALT | SHIFT | CONTROL
//             (SHIFT and CONTROL only with VIRTKEY)
//
// for example:
//   VK_RETURN, 306, VIRTKEY, CONTROL
//   "N", 305, VIRTKEY, CONTROL
//   VK_OEM_PERIOD, 310, VIRTKEY, ALT
#pragma once

#include <string_view>
#include <vector>

#include "platform/menus/menus.h"
#include "platform/menus/script_tokens.h"

namespace win::menus {

bool ParseAcceleratorScript(std::string_view body, std::vector<ACCEL>* entries, ScriptError* error);

}  // namespace win::menus
