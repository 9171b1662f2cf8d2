// The Gopher+ alternate views dialog (dialog 601): the +VIEWS lines of the
// last attribute request, one to pick for download.
#pragma once

#include "platform/base/types.h"

inline constexpr int kAlternateViewsDialog = 601;
inline constexpr int kAlternateViewsList = 1103;
inline constexpr int kRetrieveViewButton = 1110;
inline constexpr win::DWORD kAlternateViewsHelpContext = 1010;

// Modal, owned by owner (the main window). Returns the index of the view
// chosen with "&Retreive View", its name then in DialogText, or -1 when
// none was chosen. Closing it releases the attribute lists.
int ShowAlternateViewsDialog(win::HWND owner);
