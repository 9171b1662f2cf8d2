// The basic types of the windowing layer: integer widths, handles, points,
// rectangles and the packing macros that message parameters use.
#pragma once

#include <cstddef>
#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using BOOL = int;
using LONG = std::int32_t;
using LPSTR = char*;
using LPCSTR = const char*;

// Wide enough for a handle or a pointer, so message parameters can carry either.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are opaque: the value packs a table slot (low 16 bits) with a
// generation count (high bits), so a stale handle is detected, never followed.
#define WIN_DECLARE_HANDLE(name) \
    struct name##__;             \
    using name = name##__*

WIN_DECLARE_HANDLE(HWND);
WIN_DECLARE_HANDLE(HMENU);
WIN_DECLARE_HANDLE(HDC);
WIN_DECLARE_HANDLE(HGDIOBJ);
WIN_DECLARE_HANDLE(HICON);
WIN_DECLARE_HANDLE(HCURSOR);
WIN_DECLARE_HANDLE(HINSTANCE);
WIN_DECLARE_HANDLE(HACCEL);
WIN_DECLARE_HANDLE(HGLOBAL);

#undef WIN_DECLARE_HANDLE

// GDI object kinds share HGDIOBJ so SelectObject and DeleteObject take any of them.
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;

using COLORREF = DWORD;

struct POINT {
    int x = 0;
    int y = 0;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(std::uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr LPARAM MAKELONG(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// A resource id passed where a name is expected, as the original platform does.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// Handle values travel through WPARAM and LPARAM.
template <typename Handle>
WPARAM HandleToWParam(Handle h) {
    return reinterpret_cast<WPARAM>(h);
}
template <typename Handle>
Handle WParamToHandle(WPARAM w) {
    return reinterpret_cast<Handle>(w);
}

}  // namespace win
