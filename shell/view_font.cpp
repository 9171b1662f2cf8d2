#include "shell/view_font.h"

#include <cstring>

#include "platform/user/user.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

void ChooseViewFontCommand(win::HWND mainWindow) {
    win::HDC dc = win::GetDC(mainWindow);
    win::CHOOSEFONT& dialog = Settings.FontDialog;
    dialog = win::CHOOSEFONT{};
    dialog.hwndOwner = mainWindow;
    dialog.hDC = dc;
    dialog.lpLogFont = &Settings.FontDescription;
    dialog.Flags = win::CF_SCREENFONTS | win::CF_INITTOLOGFONTSTRUCT | win::CF_EFFECTS;
    dialog.hInstance = Shell.Instance;
    win::ChooseFont(&dialog);

    // Made anew whether the dialog was confirmed or not; a cancel changes
    // nothing the font shows. The colour the dialog offers is not used.
    const win::LOGFONT& font = Settings.FontDescription;
    win::HFONT previous = Settings.ViewFont;
    Settings.ViewFont = win::CreateFontIndirect(&font);
    win::DeleteObject(previous);
    win::ReleaseDC(mainWindow, dc);
    win::InvalidateRect(mainWindow, nullptr, win::TRUE);
    Settings.FontHeight = font.lfHeight;
    Settings.FontWeight = font.lfWeight;
    Settings.Font = std::string_view(font.lfFaceName, strnlen(font.lfFaceName, win::LF_FACESIZE));
}
