// What the views read from the rest of the program, in one place. The views
// declare it and the shell implements it (shell/view_context.cpp), so no
// view includes a shell header.
#pragma once

#include "gopher/fixed_string.h"
#include "platform/base/types.h"

struct AttributeLists;
struct DirectoryPage;
struct GopherItem;

namespace views {

win::HWND MainWindowHandle();
win::HWND StatusBarHandle();
// Null while the descriptor box is closed.
win::HWND DescriptorBoxHandle();
// The descriptor box says when it opens and when it goes.
void SetDescriptorBoxHandle(win::HWND box);
int StatusBarHeight();
// How far the status bar stands inside the main window's left frame.
int FrameInset();
// A transaction started by the shell is running.
bool Busy();
// A first menu has been fetched, so items may be opened.
bool PageShown();
// The page on display has a parent: the status bar's back button works.
bool BackAvailable();
// Null for the device context's own font.
win::HFONT ViewFont();
win::HFONT StatusBarFont();
// Directories on other hosts than the page's get their own icon.
bool DisplayLinks();
// The main window's caption, which holds the program's version.
const char* ProgramCaption();
// Opens the program's help file at context, owned by the main window.
void ShowHelpTopic(win::DWORD context);

// The page on display; null before the first.
DirectoryPage* CurrentPage();
// The current page's items; null while its listing is on its way.
GopherItem* CurrentItems();
// The last attribute reply's blocks, until the Gopher+ dialog shown after it
// releases them.
AttributeLists& Attributes();
// Display strings, search words, queries and view names going to and from
// the engine's dialogs. The engine's own buffer: a size differing from it
// would not compile.
FixedString<256>& DialogText();

}  // namespace views
