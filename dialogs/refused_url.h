// The message box that says why a gopher:// URL cannot be used.
#pragma once

#include <string_view>

#include "platform/base/types.h"

void ShowRefusedUrl(win::HWND owner, std::string_view problem);
