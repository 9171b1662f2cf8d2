/*
 * Registers six window classes for the controls through one helper that takes a name, window
 * procedure, class style and cursor.
 */
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"

namespace win::controls {

namespace {

// A name that is already registered counts as success, so this can run again before each dialog.
bool Register(const char* name, WNDPROC proc, UINT style, LPCSTR cursor) {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, name, &wc))
        return true;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

bool RegisterControlClasses() {
    // Double clicks matter to list boxes (LBN_DBLCLK) and edits (word selection).
    const UINT redraw = CS_HREDRAW | CS_VREDRAW;
    // The chain stops at the first failure; a later call finds the earlier classes registered and
    // resumes there.
    return Register("BUTTON", ButtonWindowProc(), redraw, IDC_ARROW) &&
           Register("STATIC", StaticWindowProc(), redraw, IDC_ARROW) &&
           Register("EDIT", EditWindowProc(), CS_DBLCLKS, IDC_IBEAM) &&
           Register("LISTBOX", ListBoxWindowProc(), CS_DBLCLKS, IDC_ARROW) &&
           Register("COMBOBOX", ComboBoxWindowProc(), redraw, IDC_ARROW) &&
           Register(kComboListClass, ComboListWindowProc(), CS_SAVEBITS, IDC_ARROW);
}

}  // namespace win::controls
