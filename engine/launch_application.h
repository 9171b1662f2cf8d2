// Hands a received file (or a terminal item's host) to the application
// associated with its extension and the item's type.
#pragma once

#include <string_view>

#include "gopher/gopher_item.h"
#include "gopher/save_mode.h"

// 1 when an association was found (started or not), 0 when none was. When
// keeping, only an association with its execute flag and a command starts.
int LaunchApplication(const GopherItem& item, std::string_view fileName, SaveMode save);
