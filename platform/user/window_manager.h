// The desktop's window management: layout after a change of size or style,
// z-order, activation and the minimised, maximised and restored states.
#pragma once

#include "platform/user/window_record.h"

namespace win::user {

// Recomputes the client area from the window rectangle and resizes the
// backing surface, keeping the pixels that stay. Returns true when the
// client area's size changed.
bool ApplyLayout(Window* w);
void SendSizeMessage(HWND hwnd);
void SendMoveMessage(HWND hwnd);

// z-order of top-level windows: topmost windows above the rest, owned
// windows above their owner.
void InsertTopLevel(Window* w);
void RemoveTopLevel(Window* w);
void RaiseWindow(Window* w);
void LowerWindow(Window* w);
void PlaceAfter(Window* w, Window* after);

void ActivateWindow(HWND hwnd, UINT how);
// Activation passes on when the active window hides or goes away.
void ActivateSuccessorOf(HWND leaving);
// The active window restored or maximised from its icon gets the focus,
// which it gave up when it was minimised.
void FocusRestoredWindow(HWND hwnd);
// A visible, enabled window that hwnd owns: where a click on a disabled
// owner goes (its modal dialog).
HWND EnabledPopupOf(HWND owner);
bool CanActivate(const Window* w);

void MinimizeWindow(HWND hwnd);
void MaximizeWindow(HWND hwnd);
void RestoreWindow(HWND hwnd);
// A maximised window takes the screen's new size.
void RefitMaximized(HWND hwnd);
// After the screen shrank: icons move back onto it, and windows keep a
// piece of their caption within reach.
void KeepOnScreen(HWND hwnd);

void SetVisible(HWND hwnd, bool visible);

}  // namespace win::user
