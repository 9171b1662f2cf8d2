// The style names a dialog template may use.
#include <strings.h>

#include <array>
#include <cstring>

#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialog_constants.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/user/styles.h"

namespace win::dialogs {

namespace {

// One table row; name points at a string literal, so rows own nothing and the table can be
// constexpr.
struct StyleName {
    const char* name;
    DWORD value;
};

// Builds a row from one identifier: WIN_STYLE(WS_POPUP) gives {"WS_POPUP", WS_POPUP}. The #
// operator takes the name as written, before any macro expansion, so the text cannot drift from
// the constant, and a misspelt name fails to compile.
#define WIN_STYLE(n) \
    StyleName {      \
#n, n        \
    }

// The array's length is deduced, so a new style needs only its own row here. A name with no row is
// unknown to LookupStyleName, even if its constant exists. Styles whose value is 0, such as
// SS_LEFT, are listed too, so that they are recognised as names.
constexpr std::array kStyleNames = {
    WIN_STYLE(WS_OVERLAPPED),
    WIN_STYLE(WS_POPUP),
    WIN_STYLE(WS_CHILD),
    WIN_STYLE(WS_MINIMIZE),
    WIN_STYLE(WS_VISIBLE),
    WIN_STYLE(WS_DISABLED),
    WIN_STYLE(WS_CLIPSIBLINGS),
    WIN_STYLE(WS_CLIPCHILDREN),
    WIN_STYLE(WS_MAXIMIZE),
    WIN_STYLE(WS_CAPTION),
    WIN_STYLE(WS_BORDER),
    WIN_STYLE(WS_DLGFRAME),
    WIN_STYLE(WS_VSCROLL),
    WIN_STYLE(WS_HSCROLL),
    WIN_STYLE(WS_SYSMENU),
    WIN_STYLE(WS_THICKFRAME),
    WIN_STYLE(WS_GROUP),
    WIN_STYLE(WS_TABSTOP),
    WIN_STYLE(WS_MINIMIZEBOX),
    WIN_STYLE(WS_MAXIMIZEBOX),
    WIN_STYLE(WS_POPUPWINDOW),
    WIN_STYLE(WS_OVERLAPPEDWINDOW),

    WIN_STYLE(DS_ABSALIGN),
    WIN_STYLE(DS_SYSMODAL),
    WIN_STYLE(DS_LOCALEDIT),
    WIN_STYLE(DS_SETFONT),
    WIN_STYLE(DS_MODALFRAME),
    WIN_STYLE(DS_NOIDLEMSG),

    WIN_STYLE(BS_PUSHBUTTON),
    WIN_STYLE(BS_DEFPUSHBUTTON),
    WIN_STYLE(BS_CHECKBOX),
    WIN_STYLE(BS_AUTOCHECKBOX),
    WIN_STYLE(BS_RADIOBUTTON),
    WIN_STYLE(BS_3STATE),
    WIN_STYLE(BS_AUTO3STATE),
    WIN_STYLE(BS_GROUPBOX),
    WIN_STYLE(BS_AUTORADIOBUTTON),
    WIN_STYLE(BS_LEFTTEXT),

    WIN_STYLE(SS_LEFT),
    WIN_STYLE(SS_CENTER),
    WIN_STYLE(SS_RIGHT),
    WIN_STYLE(SS_ICON),
    WIN_STYLE(SS_BLACKRECT),
    WIN_STYLE(SS_GRAYRECT),
    WIN_STYLE(SS_WHITERECT),
    WIN_STYLE(SS_BLACKFRAME),
    WIN_STYLE(SS_GRAYFRAME),
    WIN_STYLE(SS_WHITEFRAME),
    WIN_STYLE(SS_SIMPLE),
    WIN_STYLE(SS_LEFTNOWORDWRAP),
    WIN_STYLE(SS_NOPREFIX),

    WIN_STYLE(ES_LEFT),
    WIN_STYLE(ES_CENTER),
    WIN_STYLE(ES_RIGHT),
    WIN_STYLE(ES_MULTILINE),
    WIN_STYLE(ES_UPPERCASE),
    WIN_STYLE(ES_LOWERCASE),
    WIN_STYLE(ES_PASSWORD),
    WIN_STYLE(ES_AUTOVSCROLL),
    WIN_STYLE(ES_AUTOHSCROLL),
    WIN_STYLE(ES_NOHIDESEL),
    WIN_STYLE(ES_OEMCONVERT),
    WIN_STYLE(ES_READONLY),
    WIN_STYLE(ES_WANTRETURN),

    WIN_STYLE(LBS_NOTIFY),
    WIN_STYLE(LBS_SORT),
    WIN_STYLE(LBS_NOREDRAW),
    WIN_STYLE(LBS_MULTIPLESEL),
    WIN_STYLE(LBS_HASSTRINGS),
    WIN_STYLE(LBS_USETABSTOPS),
    WIN_STYLE(LBS_NOINTEGRALHEIGHT),
    WIN_STYLE(LBS_WANTKEYBOARDINPUT),
    WIN_STYLE(LBS_EXTENDEDSEL),
    WIN_STYLE(LBS_DISABLENOSCROLL),

    WIN_STYLE(CBS_SIMPLE),
    WIN_STYLE(CBS_DROPDOWN),
    WIN_STYLE(CBS_DROPDOWNLIST),
    WIN_STYLE(CBS_AUTOHSCROLL),
    WIN_STYLE(CBS_SORT),
    WIN_STYLE(CBS_HASSTRINGS),
    WIN_STYLE(CBS_NOINTEGRALHEIGHT),
};

#undef WIN_STYLE

}  // namespace

// Success is reported apart from the value because 0 is a valid style value. On failure *value is
// left untouched.
bool LookupStyleName(std::string_view name, DWORD* value) {
    // The lengths must agree before the text is compared: otherwise WS_MINIMIZE would match the
    // start of WS_MINIMIZEBOX. The size also bounds the comparison, since a string_view need not
    // end in a NUL. An empty name matches no row.
    for (const auto& entry : kStyleNames) {
        if (name.size() == std::strlen(entry.name) &&
            strncasecmp(name.data(), entry.name, name.size()) == 0) {
            *value = entry.value;
            return true;
        }
    }
    return false;
}

}  // namespace win::dialogs
