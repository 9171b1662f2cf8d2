// What the core keeps for one window. Geometry: `rect` is the window's
// rectangle in its parent's client coordinates (a top-level window's parent
// is the desktop, so that is the screen); `client` is the client area inside
// the window, relative to the window's top-left corner.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/surface.h"
#include "platform/user/class_table.h"
#include "platform/user/user.h"

namespace win::user {

struct ScrollBarState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    bool shown = false;
};

struct Window {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // the desktop for a top-level window
    HWND owner = nullptr;   // top-level windows only
    // Children in creation order (tab order); for the desktop, the top-level
    // windows in z-order, topmost first.
    std::vector<HWND> children;

    RECT rect;
    RECT client;
    RECT normalRect;  // the restored placement while minimised or maximised
    POINT iconPosition;
    bool hasIconPosition = false;
    bool wasMaximized = false;  // minimised from the maximised state

    std::string text;
    UINT id = 0;
    HMENU menu = nullptr;
    bool menuFromClass = false;

    // The invalid part of the client area, client coordinates.
    RECT update;
    bool hasUpdate = false;
    bool updateErase = false;
    bool frameDirty = true;

    Surface surface;  // top-level windows only: the frame, client and children
    ScrollBarState vertical;
    ScrollBarState horizontal;

    std::vector<unsigned char> extraBytes;
    void* layerData = nullptr;
    LONG_PTR userData = 0;
    std::vector<std::pair<std::string, void*>> properties;
    HDC ownDC = nullptr;

    // WM_SIZE and WM_MOVE went out once: a window created hidden gets its
    // first ones when it is first shown.
    bool sizeSent = false;
    bool destroying = false;
    bool hiddenWithOwner = false;  // an owned pop-up hidden while its owner is minimised
};

}  // namespace win::user
