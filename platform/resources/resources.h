// Resources of the program: icons, cursors, bitmaps and strings from the
// resource script, the layer's standard cursors and icons, and the raw text
// of the other blocks (MENU, ACCELERATORS, DIALOG, HELP...) for the loaders
// that parse them. The script format is described in script_parser.h.
#pragma once

#include <cstddef>

#include "platform/base/host.h"
#include "platform/base/types.h"

namespace win {

// Standard cursors and icons: pass with a NULL instance.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_SIZE = MAKEINTRESOURCE(32640);
inline const LPCSTR IDC_ICON = MAKEINTRESOURCE(32641);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);

inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

// name: MAKEINTRESOURCE(id), "#id" or a resource name. With a NULL instance
// only the standard cursors and icons are found; with any other instance,
// the program's registered resources. Loading the same icon or cursor again
// gives the same handle; each load wants one DestroyIcon/DestroyCursor.
// NULL when there is no such resource.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// A new bitmap each time; the caller deletes it with DeleteObject.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// Copies at most bufferMax - 1 bytes and a NUL; returns the bytes copied
// (0 when the string does not exist or the buffer has no room).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

}  // namespace win

namespace win::res {

// One file named by a script, embedded by the resource compiler.
struct EmbeddedFile {
    const char* path;  // as written in the script
    const unsigned char* bytes;
    std::size_t size;
};

// A compiled script: what tunnelix_embed_resources generates.
struct Bundle {
    const char* scriptName;  // for messages: "resources/tunnelix.rc"
    const char* script;
    std::size_t scriptLength;
    const EmbeddedFile* files;
    std::size_t fileCount;
};

// Adds a bundle; the bundle registered last is searched first. Registering
// the same bundle again does nothing. The bundle must outlive the program.
void RegisterBundle(const Bundle* bundle);

// A block of the script whose body the layer keeps as text.
struct ResourceText {
    const char* text;  // the body lines, each ending in '\n'; not NUL-terminated
    std::size_t length;
    const char* scriptName;
    int firstLine;  // script line of the body's first line, for messages
};

// type: the block's keyword ("MENU", "DIALOG"...). name as for LoadIcon.
bool FindResource(const char* type, LPCSTR name, ResourceText* found);
const char* FindResourceText(const char* type, int id, std::size_t* length);
const char* FindResourceTextByName(const char* type, const char* name, std::size_t* length);

// The pixels and hotspot of a cursor (or icon) for the host's pointer.
bool GetCursorImage(HCURSOR cursor, host::CursorImage* image);

}  // namespace win::res
