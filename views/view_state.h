// The directory view's process-wide state: one instance, reset by tests.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct GopherItem;

struct ViewState {
    int SelectionShown = 0;
    // Counted from the first visible row; 32-bit like every listing index.
    std::int32_t SelectedRow = 0;
    GopherItem* CurrentItem = nullptr;
    int CtrlDown = 0;
    win::DWORD HelpContext = 0;
    int TypeIconX = 0;
    // Whole rows that fit; 0 when the whole list fits.
    std::int32_t PageRows = 0;
    win::RECT FocusRect{};
};

inline ViewState View;
