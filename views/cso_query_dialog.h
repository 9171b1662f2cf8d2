// The phone book's quick query (dialog 105): a name to look up, or the way
// to the full lookup form, for the phone book named in DialogText.
#pragma once

#include <string>

#include "platform/base/types.h"

inline constexpr int kCsoQueryDialog = 105;
inline constexpr int kCsoQueryNameField = 1037;
inline constexpr int kCsoQueryMoreButton = 1032;
inline constexpr win::DWORD kCsoQueryHelpContext = 1005;

// Modal, owned by owner: 1 for Search (queryLine then holds "query name ="
// and the name, at most 79 characters, with CR LF; DialogText the query),
// 1032 for More..., 2 for Cancel or when the dialog cannot be made.
int ShowCsoQueryDialog(win::HWND owner, std::string* queryLine);
