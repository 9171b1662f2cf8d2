/*
 * Shows the refusal modally, copying the view first because MessageBox needs a null-terminated
 * string.
 */
#include "dialogs/refused_url.h"

#include <string>

#include "platform/dialogs/dialogs.h"

void ShowRefusedUrl(win::HWND owner, std::string_view problem) {
    const std::string text(problem);
    win::MessageBox(owner, text.c_str(), "Gopher URL", win::MB_OK | win::MB_ICONEXCLAMATION);
}
