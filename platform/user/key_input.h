// Keys and typed text become messages for the focus window (or the active
// one when nothing has the focus): WM_SYSKEYDOWN while Alt is held and for
// F10, WM_CHAR for each byte of typed text.
#pragma once

#include "platform/user/input_routing.h"

namespace win::user {

void ConvertKeyInput(const RawInput& in);
void ConvertTextInput(const RawInput& in);

}  // namespace win::user
