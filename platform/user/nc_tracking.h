// What a press on a window's frame starts: moving, sizing, pressing a
// caption box, scrolling.
#pragma once

#include "platform/user/user.h"

namespace win::user {

void TrackMove(HWND hwnd, POINT start);
void TrackSize(HWND hwnd, LRESULT edge, POINT start);
// Returns true when the press ended over the same box.
bool TrackCaptionBox(HWND hwnd, LRESULT box);
void TrackScrollBar(HWND hwnd, int bar, POINT start);

}  // namespace win::user
