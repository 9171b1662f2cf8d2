// One clipboard for the program. CF_TEXT lives on the host, so that other
// programs see what this one copies and the reverse; the program's own block
// is kept beside it so that its exact bytes come back while the host still
// holds the same text.
#include "platform/clipboard/clipboard.h"

#include <string>

#include "platform/base/host.h"
#include "platform/clipboard/clipboard_state.h"
#include "platform/clipboard/global_memory.h"
#include "platform/clipboard/host_text.h"

namespace win {
namespace {

// The ownership mark is cleared first because GlobalFree refuses a block that still belongs to the
// clipboard and would hand it back unfreed.
void Release(HGLOBAL block) {
    if (!block)
        return;
    clipboard::SetOwnedByClipboard(block, false);
    GlobalFree(block);
}

void ReleaseHeldBlocks(clipboard::ClipboardState& state) {
    for (auto& [format, block] : state.formats)
        Release(block);
    state.formats.clear();
    Release(state.fromHost);
    state.fromHost = nullptr;
}

void Take(HGLOBAL block) {
    clipboard::SetOwnedByClipboard(block, true);
}

// Null when the format has no entry; otherwise a pointer into the map itself, valid until that
// entry is erased.
HGLOBAL* Slot(UINT format) {
    auto found = clipboard::ClipboardSubsystem().formats.find(format);
    return found == clipboard::ClipboardSubsystem().formats.end() ? nullptr : &found->second;
}

// The host's text decides what CF_TEXT is. The program's own block is handed back only while its
// converted text equals the host's: a block holding "a\r\nb" converts to "a\nb" and matches a host
// that holds "a\nb". After another program copies something else, the comparison fails and a new
// block is built from the host's text.
HGLOBAL TextFromHost() {
    clipboard::ClipboardState& state = clipboard::ClipboardSubsystem();
    std::string host = host::CurrentBackend().clipboardText();
    if (host.empty())
        return nullptr;
    if (HGLOBAL* own = Slot(CF_TEXT)) {
        if (clipboard::ProgramTextToHost(clipboard::BlockText(*own)) == host)
            return *own;
    }
    // The block from the previous read is freed here, so a handle kept from an earlier
    // GetClipboardData must not be used after this.
    Release(state.fromHost);
    state.fromHost = clipboard::NewTextBlock(clipboard::HostTextToProgram(host));
    Take(state.fromHost);
    return state.fromHost;
}

}  // namespace

namespace clipboard {

ClipboardState& ClipboardSubsystem() {
    static ClipboardState state;
    return state;
}

void ResetClipboardState() {
    ClipboardState& state = ClipboardSubsystem();
    ReleaseHeldBlocks(state);
    state = ClipboardState{};
    // Sweeps up the blocks the program never handed to the clipboard; the ownership mark is not
    // consulted.
    FreeAllBlocks();
}

}  // namespace clipboard

BOOL OpenClipboard(HWND window) {
    clipboard::ClipboardState& state = clipboard::ClipboardSubsystem();
    // The same window may open the clipboard again. Opens are not counted, so a single
    // CloseClipboard ends them.
    if (state.open && state.opener != window)
        return FALSE;
    state.open = true;
    state.opener = window;
    return TRUE;
}

BOOL CloseClipboard() {
    clipboard::ClipboardState& state = clipboard::ClipboardSubsystem();
    if (!state.open)
        return FALSE;
    state.open = false;
    state.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    clipboard::ClipboardState& state = clipboard::ClipboardSubsystem();
    if (!state.open)
        return FALSE;
    ReleaseHeldBlocks(state);
    state.owner = state.opener;
    host::CurrentBackend().setClipboardText({});
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
    clipboard::ClipboardState& state = clipboard::ClipboardSubsystem();
    // Rendering on request (a null block) is not offered.
    if (!state.open || !block || GlobalSize(block) == 0)
        return nullptr;
    HGLOBAL& slot = state.formats[format];
    // Setting the same block twice must not free it. A format seen for the first time has a null
    // slot, which Release ignores.
    if (slot != block)
        Release(slot);
    slot = block;
    Take(block);
    if (format == CF_TEXT) {
        host::CurrentBackend().setClipboardText(
            clipboard::ProgramTextToHost(clipboard::BlockText(block)));
    }
    return block;
}

HGLOBAL GetClipboardData(UINT format) {
    if (!clipboard::ClipboardSubsystem().open)
        return nullptr;
    if (format == CF_TEXT)
        return TextFromHost();
    HGLOBAL* slot = Slot(format);
    return slot ? *slot : nullptr;
}

// Works without opening the clipboard. CF_TEXT is asked of the host, so text copied by another
// program counts.
BOOL IsClipboardFormatAvailable(UINT format) {
    if (format == CF_TEXT)
        return host::CurrentBackend().clipboardText().empty() ? FALSE : TRUE;
    return Slot(format) ? TRUE : FALSE;
}

}  // namespace win
