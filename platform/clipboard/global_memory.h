// What the clipboard needs of global memory beyond the public calls: a block
// handed to the clipboard can no longer be freed by the program.
#pragma once

#include <string_view>

#include "platform/base/types.h"

namespace win::clipboard {

void SetOwnedByClipboard(HGLOBAL block, bool owned);
// The bytes of a block up to its first NUL (or its end).
std::string_view BlockText(HGLOBAL block);
// A new block holding text and a terminating NUL; null when it cannot be made.
HGLOBAL NewTextBlock(std::string_view text);
// Frees every block, the clipboard's too: part of the clipboard's reset.
void FreeAllBlocks();

}  // namespace win::clipboard
