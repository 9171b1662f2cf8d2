// Registered window classes, found by name without regard to case.
#pragma once

#include <string>
#include <vector>

#include "platform/user/user.h"

namespace win::user {

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    WNDCLASS info;
    std::string menuName;  // owned copy when lpszMenuName is a name
    std::vector<unsigned char> extraBytes;
    int windowCount = 0;
    HDC classDC = nullptr;
};

WindowClass* FindClass(LPCSTR name);

}  // namespace win::user
