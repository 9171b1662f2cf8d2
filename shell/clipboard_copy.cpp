/*
 * Copies a string into a movable global block and hands that block to the clipboard.
 */
#include "shell/clipboard_copy.h"

#include <cstring>

#include "platform/clipboard/clipboard.h"

int CopyToClipboard(win::UINT format, win::HWND window, const char* text) {
    if (!win::OpenClipboard(window))
        return 0;
    if (format == win::CF_TEXT) {
        win::EmptyClipboard();
        const std::size_t length = std::strlen(text);
        win::HGLOBAL block =
            win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<win::DWORD>(length + 1));
        if (void* bytes = block ? win::GlobalLock(block) : nullptr) {
            // The extra byte is the terminating NUL, which CF_TEXT needs to mark its end.
            std::memcpy(bytes, text, length + 1);
            win::GlobalUnlock(block);
            // Once SetClipboardData succeeds the system owns the block; it is freed here only on
            // failure.
            if (!win::SetClipboardData(win::CF_TEXT, block))
                win::GlobalFree(block);
        } else if (block) {
            win::GlobalFree(block);
        }
    }
    win::CloseClipboard();
    return 1;
}
