// The navigation history: Previous Site, the Recent pop-up's page entries
// and revisits, which fetch a page's menu again into the same page record.
#pragma once

#include <cstdint>

// kCmdPreviousSite: back to the parent of the page on display.
void GoBack();
// Command k + 4 of the Recent pop-up: the page numbered k.
void JumpToPage(std::int32_t k);
// At close: every page of the chain, once.
void ReleaseHistory();
