// The font dialog's procedure: the lists filled from the caller's LOGFONT,
// the sample redrawn on every change, and OK writing the choice back.
#include <strings.h>

#include <cstring>
#include <optional>

#include "platform/commdlg/centre_over_owner.h"
#include "platform/commdlg/font_choice.h"
#include "platform/commdlg/font_dialog.h"
#include "platform/commdlg/state_dialog_proc.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/font_families.h"

namespace win::commdlg {

namespace {

constexpr char kStartFace[] = "MS Sans Serif";
constexpr int kStartPoints = 8;
constexpr std::size_t kFacesAbove = 3;
// Hidden together when the caller does not offer effects. The sample is not among them, as it is
// shown in either case.
constexpr int kEffectsControls[] = {0x0430, cfStrikeOut, cfUnderline, 0x0443, cfColours};

// What the controls say; points is empty while the size field holds no size.
struct Choice {
    std::string face;
    FontStyle style;
    std::optional<int> points;
    bool strikeOut = false;
    bool underline = false;
    COLORREF colour = 0;
};

// Filling, sampling and writing back share this test, so effects that were not offered do not
// change the caller's record.
bool HasEffects(const FontDialog& state) {
    return (state.record->Flags & CF_EFFECTS) != 0;
}

std::string ControlText(HWND control) {
    const int length = GetWindowTextLength(control);
    // One character more than the length, for the NUL that GetWindowText writes; the resize
    // removes it.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Serves list boxes and combo boxes alike, since both answer a negative number when nothing is
// selected.
std::size_t Selected(HWND dialog, int id, UINT getSelection, std::size_t fallback) {
    const LRESULT selected = SendDlgItemMessage(dialog, id, getSelection, 0, 0);
    return selected < 0 ? fallback : static_cast<std::size_t>(selected);
}

void AddEntry(HWND dialog, int id, UINT add, const char* text) {
    SendDlgItemMessage(dialog, id, add, 0, reinterpret_cast<LPARAM>(text));
}

// Reads the controls afresh on each call, so there is no second copy of the choice to keep in
// step. Selections are used as indexes into state.faces, FontStyles() and StandardColours(), so
// the lists must be filled in that same order.
Choice CurrentChoice(HWND dialog, const FontDialog& state) {
    Choice choice;
    const std::size_t face = Selected(dialog, cfFaces, LB_GETCURSEL, 0);
    choice.face = face < state.faces.size() ? state.faces[face] : kStartFace;
    choice.style = FontStyles()[Selected(dialog, cfStyles, LB_GETCURSEL, 0)];
    choice.points = ParsePointSize(ControlText(GetDlgItem(dialog, cfSizeField)));
    choice.strikeOut = IsDlgButtonChecked(dialog, cfStrikeOut) == BST_CHECKED;
    choice.underline = IsDlgButtonChecked(dialog, cfUnderline) == BST_CHECKED;
    // Without effects the colour list is empty and this falls back to black, which ShowSample and
    // Accept then do not take from the choice.
    choice.colour = StandardColours()[Selected(dialog, cfColours, CB_GETCURSEL, 0)].colour;
    return choice;
}

// The caller's font with the choice applied; effects only when offered.
LOGFONT Applied(const FontDialog& state, const Choice& choice, int points) {
    // Starting from the caller's font keeps the fields this dialog does not offer.
    LOGFONT font = *state.record->lpLogFont;
    // A negative height asks for a character height, not a cell height: 12 points give (1152 + 36)
    // / 72 = 16, stored as -16.
    font.lfHeight = -PixelHeightOf(points);
    // A width of 0 lets the font mapper pick the one that suits the new height.
    font.lfWidth = 0;
    font.lfWeight = choice.style.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = choice.style.italic ? 1 : 0;
    if (HasEffects(state)) {
        font.lfUnderline = choice.underline ? 1 : 0;
        font.lfStrikeOut = choice.strikeOut ? 1 : 0;
    }
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    // A longer face name is cut, and the cleared last byte stays as its terminator.
    std::strncpy(font.lfFaceName, choice.face.c_str(), sizeof font.lfFaceName - 1);
    return font;
}

// Builds a font from the controls and hands it with its colour to the sample window. Called after
// each change the user makes and once at the start.
void ShowSample(HWND dialog, FontDialog& state) {
    const Choice choice = CurrentChoice(dialog, state);
    // While the size is half typed or invalid, the last good sample stays.
    if (!choice.points)
        return;
    const LOGFONT font = Applied(state, choice, *choice.points);
    HFONT previous = state.sampleFont;
    state.sampleFont = CreateFontIndirect(&font);
    HWND sample = GetDlgItem(dialog, cfSample);
    SendMessage(sample, WM_SETFONT, reinterpret_cast<WPARAM>(state.sampleFont), TRUE);
    SendMessage(sample, kSetSampleColour, HasEffects(state) ? choice.colour : 0, 0);
    // The old font is deleted only after the sample has the new one, because the control would
    // otherwise hold a handle to a deleted font.
    if (previous)
        DeleteObject(previous);
}

// A positive height is a cell height: the size is the character's height.
int StartPoints(const LOGFONT& font) {
    // A negative height already is a character height: -11 gives 8 points.
    if (font.lfHeight < 0)
        return PointsOf(-font.lfHeight);
    // A positive or zero height has to be measured on a real font. The internal leading is the
    // part of the cell above the characters, so a cell of 16 with a leading of 3 leaves 13 pixels,
    // or 10 points.
    HFONT realized = CreateFontIndirect(&font);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, realized);
    TEXTMETRIC metrics;
    GetTextMetrics(screen, &metrics);
    // A font must not be deleted while a DC has it selected, so the old one goes back first.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(realized);
    return PointsOf(metrics.tmHeight - metrics.tmInternalLeading);
}

// A face the caller names but the list lacks joins it, so it round-trips.
std::size_t FaceIndex(FontDialog& state, const std::string& face) {
    // The search needs the faces in strcasecmp order and stops at the first one not before the
    // wanted face. With Arial and Courier in the list, Bodoni is inserted at 1, while "arial"
    // finds Arial at 0.
    auto it = state.faces.begin();
    while (it != state.faces.end() && strcasecmp(it->c_str(), face.c_str()) < 0)
        ++it;
    if (it == state.faces.end() || strcasecmp(it->c_str(), face.c_str()) != 0)
        it = state.faces.insert(it, face);
    return static_cast<std::size_t>(it - state.faces.begin());
}

void FillFaces(HWND dialog, FontDialog& state, const std::string& face) {
    state.faces = gdi::FontFamilyNames();
    // This may add a face, so it has to come before the list box is filled, or the positions would
    // differ from state.faces.
    const std::size_t selected = FaceIndex(state, face);
    HWND list = GetDlgItem(dialog, cfFaces);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (const std::string& name : state.faces)
        AddEntry(dialog, cfFaces, LB_ADDSTRING, name.c_str());
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    // A few faces above the chosen one show where it stands in the list.
    SendMessage(list, LB_SETTOPINDEX, selected > kFacesAbove ? selected - kFacesAbove : 0, 0);
    SendMessage(list, LB_SETCURSEL, selected, 0);
}

void ShowSize(HWND dialog, int points) {
    SetDlgItemText(dialog, cfSizeField, std::to_string(points).c_str());
}

void FillEffects(HWND dialog, const FontDialog& state, const LOGFONT& font) {
    if (!HasEffects(state)) {
        for (int id : kEffectsControls)
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        return;
    }
    CheckDlgButton(dialog, cfStrikeOut, font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, cfUnderline, font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    for (const NamedColour& colour : StandardColours())
        AddEntry(dialog, cfColours, CB_ADDSTRING, colour.name);
    // The colour comes from the caller's record, not from the LOGFONT, and can be selected only
    // once the entries are there.
    SendDlgItemMessage(dialog, cfColours, CB_SETCURSEL, ColourIndexOf(state.record->rgbColors), 0);
}

void Open(HWND dialog, FontDialog& state) {
    const CHOOSEFONT& record = *state.record;
    const bool fromCaller = (record.Flags & CF_INITTOLOGFONTSTRUCT) != 0;
    // Bound whether or not the flag is set, so lpLogFont must not be null.
    const LOGFONT& font = *record.lpLogFont;
    // Without CF_INITTOLOGFONTSTRUCT the dialog starts with the standard face, Regular, 8 points
    // and no effects. The caller's face name is read up to the size of its array, in case it lacks
    // a NUL.
    const std::string face =
        fromCaller && font.lfFaceName[0]
            ? std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName))
            : kStartFace;
    FillFaces(dialog, state, face);
    for (const FontStyle& style : FontStyles())
        AddEntry(dialog, cfStyles, LB_ADDSTRING, style.name);
    SendDlgItemMessage(dialog, cfStyles, LB_SETCURSEL, fromCaller ? StyleIndexOf(font) : 0, 0);
    for (int points : OfferedPointSizes())
        AddEntry(dialog, cfSizes, LB_ADDSTRING, std::to_string(points).c_str());
    // The size list is filled by now, so SizeTyped can find the entry when the field reports its
    // change.
    ShowSize(dialog, fromCaller ? StartPoints(font) : kStartPoints);
    FillEffects(dialog, state, fromCaller ? font : LOGFONT{});
    CentreOverOwner(dialog, record.hwndOwner);
    // Reads every control, so it comes after all of them are filled; setting a selection by
    // message sends no notification that would do it.
    ShowSample(dialog, state);
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, cfFaces)), TRUE);
}

// The size list follows what is typed, and the field what is picked.
void SizeTyped(HWND dialog, FontDialog& state) {
    const std::string text = ControlText(GetDlgItem(dialog, cfSizeField));
    const std::optional<int> points = ParsePointSize(text);
    // The parsed number is searched, not the typed text, so " 12" still finds "12". A size not on
    // offer, such as 13, gives LB_ERR, and setting that as the selection clears it.
    const LRESULT entry =
        points ? SendDlgItemMessage(dialog, cfSizes, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(std::to_string(*points).c_str()))
               : LB_ERR;
    SendDlgItemMessage(dialog, cfSizes, LB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    ShowSample(dialog, state);
}

// Only the field is written. Its EN_CHANGE then leads to SizeTyped, which redraws the sample. The
// fallback is one past the last size, so without a selection nothing happens.
void SizePicked(HWND dialog) {
    const std::size_t entry = Selected(dialog, cfSizes, LB_GETCURSEL, OfferedPointSizes().size());
    if (entry < OfferedPointSizes().size())
        ShowSize(dialog, OfferedPointSizes()[entry]);
}

// Checks the size before writing, so with a bad one the record is untouched and the dialog stays
// open with the focus on the field.
void Accept(HWND dialog, FontDialog& state) {
    const Choice choice = CurrentChoice(dialog, state);
    if (!choice.points) {
        MessageBox(dialog, "The size must be a whole number of points from 1 to 999.", "Font",
                   MB_OK | MB_ICONEXCLAMATION);
        HWND field = GetDlgItem(dialog, cfSizeField);
        SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
        return;
    }
    *state.record->lpLogFont = Applied(state, choice, *choice.points);
    // iPointSize counts tenths of a point, so 12 points are stored as 120.
    state.record->iPointSize = *choice.points * 10;
    if (HasEffects(state))
        state.record->rgbColors = choice.colour;
    EndDialog(dialog, TRUE);
}

// Notifications with other codes, such as a change of focus, are ignored, so the sample is rebuilt
// just when a value changes.
void Command(HWND dialog, FontDialog& state, int id, WORD code) {
    switch (id) {
        case IDOK:
            Accept(dialog, state);
            break;
        case IDCANCEL:
            EndDialog(dialog, FALSE);
            break;
        case cfFaces:
        case cfStyles:
            if (code == LBN_SELCHANGE)
                ShowSample(dialog, state);
            break;
        case cfSizes:
            if (code == LBN_SELCHANGE)
                SizePicked(dialog);
            break;
        case cfSizeField:
            if (code == EN_CHANGE)
                SizeTyped(dialog, state);
            break;
        case cfStrikeOut:
        case cfUnderline:
            if (code == BN_CLICKED)
                ShowSample(dialog, state);
            break;
        case cfColours:
            if (code == CBN_SELCHANGE)
                ShowSample(dialog, state);
            break;
        default:
            break;
    }
}

}  // namespace

// Open and Command here are this dialog's own, kept apart from the file dialog's by the unnamed
// namespace.
BOOL FontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<FontDialog, Open, Command>(dialog, message, wParam, lParam);
}

}  // namespace win::commdlg
