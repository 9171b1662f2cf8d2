// A menu bar shaped like the program's, for the tracking and accelerator tests.
#pragma once

namespace win::testing {

inline constexpr char kProgramMenu[] = R"(
POPUP "&File"
    MENUITEM "&New Gopher...\tCtrl+N", 305
    MENUITEM "Save &As...\tCtrl+S", 306, GRAYED
    MENUITEM SEPARATOR
    MENUITEM "E&xit\tCtrl+Q", 304
END
POPUP "&Edit"
    MENUITEM "C&opy\tCtrl+C", 301, GRAYED
END
POPUP "&Bookmarks"
    MENUITEM "&Add\tAlt+A", 314
    MENUITEM "&List...\tAlt+L", 315
    MENUITEM SEPARATOR
END
POPUP "&Recent", GRAYED
    MENUITEM "&Previous Site\tCtl+B", 316
    MENUITEM SEPARATOR
END
POPUP "&Help", HELP
    MENUITEM "&Contents...", 400
    MENUITEM "&About Tunnelix...", 309
END
)";

}  // namespace win::testing
