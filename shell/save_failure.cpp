/*
 * Tells the user about a failed save without repeating the message at each further failure.
 * NoteSaveResult keeps the caller's flag for the file and calls ShowSaveFailure only when that
 * flag is clear.
 */
#include "shell/save_failure.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/kernel/kernel.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"

namespace {

std::string PathOf(const char* file) {
    char directory[1024];
    const win::UINT length = win::GetWindowsDirectory(directory, sizeof directory);
    // A length of the buffer size or more means the directory did not fit, so the bare file name
    // is shown instead.
    if (length == 0 || length >= sizeof directory)
        return file;
    return std::string(directory, length) + "/" + file;
}

void ShowSaveFailure(const char* file, int error) {
    char format[128];
    if (win::LoadString(Shell.Instance, kStringSaveFailed, format, sizeof format) == 0)
        std::strcpy(format, "%s: %s");
    const std::string path = PathOf(file);
    char text[1400];
    std::snprintf(text, sizeof text, format, path.c_str(), std::strerror(error));
    // Over the dialog whose save it was, when one is open.
    const win::HWND active = win::GetActiveWindow();
    win::MessageBox(active ? active : Shell.MainWindow, text, "Tunnelix",
                    win::MB_OK | win::MB_ICONEXCLAMATION);
}

}  // namespace

bool NoteSaveResult(const char* file, int error, int& shown) {
    if (error == 0) {
        shown = 0;
        return true;
    }
    if (!shown) {
        // Set before the box opens, because MessageBox dispatches messages while it waits and
        // another failure could arrive meanwhile.
        shown = 1;
        ShowSaveFailure(file, error);
    }
    return false;
}
