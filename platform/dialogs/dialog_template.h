// A dialog template: the dialog's frame and font and its controls in tab
// order, all in dialog units, as read from the body of a DIALOG resource.
//
// Body grammar (one statement a line; blank lines and lines starting with
// "//" or ";" are ignored; keywords are not case-sensitive):
//
//   body     := geometry { option } { control }
//   geometry := x "," y "," cx "," cy
//   option   := "STYLE" style | "CAPTION" string | "FONT" points "," string
//   control  := "CONTROL" text "," id "," string "," style "," x "," y "," cx "," cy
//             | texted text "," id "," x "," y "," cx "," cy [ "," style ]
//             | plain id "," x "," y "," cx "," cy [ "," style ]
//   texted   := "PUSHBUTTON" | "DEFPUSHBUTTON" | "LTEXT" | "CTEXT" | "RTEXT"
//             | "GROUPBOX" | "CHECKBOX" | "AUTOCHECKBOX" | "RADIOBUTTON"
//             | "AUTORADIOBUTTON" | "ICON"
//   plain    := "EDITTEXT" | "LISTBOX" | "COMBOBOX"
//   text     := string | number          (a number names an ICON's icon resource)
//   style    := term { "|" term }
//   term     := [ "NOT" ] ( name | number )   (WS_, DS_, BS_, SS_, ES_, LBS_, CBS_ names)
//   number   := [ "-" ] ( decimal | "0x" hex )
//   string   := '"' { char | '""' | '\' escape } '"'   (escapes as in C: \" \\ \t \n \xHH)
//
// A short form's styles are added to its defaults (NOT removes one), as a
// resource compiler does; every control is WS_CHILD | WS_VISIBLE unless NOT
// says otherwise. Without STYLE a dialog is WS_POPUP | WS_BORDER | WS_SYSMENU;
// CAPTION adds WS_CAPTION, FONT adds DS_SETFONT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace win::dialogs {

struct ControlTemplate {
    std::string className;  // upper case for the system classes: "BUTTON", "EDIT"...
    std::string text;       // an ICON's text is its icon resource id in decimal
    int id = -1;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    std::string caption;
    std::string fontFace;  // empty: the system font
    int pointSize = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::vector<ControlTemplate> controls;
};

struct TemplateError {
    int line = 0;  // 1-based within the body
    std::string message;
};

// Fills out and returns true, or describes the first fault in error.
bool ParseDialogTemplate(std::string_view body, DialogTemplate* out, TemplateError* error);

// The value of a style name (WS_, DS_ and the control classes' names).
bool LookupStyleName(std::string_view name, DWORD* value);

}  // namespace win::dialogs
