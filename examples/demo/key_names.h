// How the demo names a key press: "B", "Ctrl+B", "F1", "Down".
#pragma once

#include <string>

#include "platform/base/types.h"

namespace demo {

std::string KeyPressName(win::UINT vk, bool ctrl, bool shift, bool alt);

}  // namespace demo
