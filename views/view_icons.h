// The icons the views draw, each loaded once on first use.
#pragma once

#include "platform/base/types.h"

namespace views {

// Null when the program has no such icon.
win::HICON ViewIcon(int id);

}  // namespace views
