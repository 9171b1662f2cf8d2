// The VK_ names that an ACCELERATORS block may use, with the original values.
#pragma once

#include <string_view>

#include "platform/base/types.h"

namespace win::menus {

bool LookupVirtualKey(std::string_view name, WORD* key);

}  // namespace win::menus
