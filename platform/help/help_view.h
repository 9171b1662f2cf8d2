// The scrolling text pane of the help window: paints a topic wrapped to its
// width, scrolls with its scroll bar, the wheel and the keys, and follows
// links, clicked or chosen with Tab and Shift+Tab and then Enter. It tells
// its parent:
//   kFollowLinkMessage, wParam = the context    a link was clicked
//   WM_COMMAND kBackCommand / kCloseCommand      Backspace / Escape
#pragma once

#include "platform/base/types.h"
#include "platform/help/help_document.h"
#include "platform/user/messages.h"

namespace win::help {

inline constexpr int kContentsCommand = 101;
inline constexpr int kBackCommand = 102;
inline constexpr int kCloseCommand = 103;
inline constexpr int kTextPaneId = 110;
inline constexpr UINT kFollowLinkMessage = WM_USER + 0x100;

inline constexpr char kPaneClassName[] = "HelpTextPane";

bool RegisterHelpPaneClass(HINSTANCE instance);
HWND CreateHelpPane(HWND parent, HINSTANCE instance);

// Shows topic, scrolled down by scroll pixels (clamped to the text). The
// pane's window text becomes the topic's plain text.
void ShowTopic(HWND pane, Topic topic, int scroll);
int PaneScroll(HWND pane);

}  // namespace win::help
