// The layer's side of platform/base/host.h: the active host and the input
// it feeds in.
#include "platform/base/host.h"
#include "platform/user/core_state.h"
#include "platform/user/headless_backend.h"
#include "platform/user/input_routing.h"
#include "platform/user/paint_queue.h"
#include "platform/user/signals.h"
#include "platform/user/user_state.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::host {
namespace {

user::HeadlessBackend& headless() {
    return user::UserSubsystem().headless;
}

// Returns a reference to the stored pointer, so SetBackend can assign through it.
Backend*& active() {
    return user::UserSubsystem().backend;
}

}  // namespace

// Passing null goes back to the headless host. Only the pointer is stored and nothing here deletes
// it, so the backend must outlive its use.
void SetBackend(Backend* backend) {
    active() = backend;
    user::MarkScreenChanged();
}

Backend& CurrentBackend() {
    return active() != nullptr ? *active() : headless();
}

void InjectMouse(const MouseEvent& event) {
    user::RawInput in;
    in.kind = user::RawInput::Kind::Mouse;
    in.mouse = event;
    user::QueueRawInput(std::move(in));
}

void InjectKey(UINT vk, bool down) {
    user::RawInput in;
    in.kind = user::RawInput::Kind::Key;
    in.key = vk;
    in.down = down;
    user::QueueRawInput(std::move(in));
}

void InjectText(std::string_view utf8) {
    if (utf8.empty())
        return;
    user::RawInput in;
    in.kind = user::RawInput::Kind::Text;
    // The text is copied because the queued input can outlast the caller's view.
    in.text = std::string(utf8);
    user::QueueRawInput(std::move(in));
}

void ResizeScreen(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    user::Window* desktop = user::Desktop();
    // The desktop takes its new size before the loop, so the calls made there see the new screen.
    // A width or height of zero or less changes nothing.
    desktop->rect = {0, 0, width, height};
    desktop->client = desktop->rect;
    user::MarkScreenChanged();
    // Maximised windows follow the screen; the others stay within reach.
    for (HWND h : std::vector<HWND>(desktop->children)) {
        // The loop walks a copy of the child handles, so a change to the desktop's list cannot
        // upset it. Each handle is looked up afresh, and those without a record are skipped.
        user::Window* w = user::FindWindowRecord(h);
        if (w == nullptr)
            continue;
        // A minimised window takes the other branch even if it still has the maximise style.
        if ((w->style & WS_MAXIMIZE) != 0 && !user::IsMinimized(w)) {
            user::RefitMaximized(h);
        } else {
            user::KeepOnScreen(h);
        }
    }
}

void InjectQuitRequest() {
    user::RequestProgramClose();
}

bool IsIdle() {
    return !user::HasQueuedMessages() && !user::HasPendingPaint();
}

std::uint64_t MessagesTaken() {
    return user::Core().messagesTaken;
}

}  // namespace win::host
