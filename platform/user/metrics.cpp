// System metrics of a 96 dpi VGA display of the original platform.
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace win {

// Screen sizes follow the desktop window's rectangle, and the other values are fixed. The desktop
// record must exist before any call, even for a fixed value, because its rectangle is bound first.
int GetSystemMetrics(int index) {
    const RECT& screen = user::Desktop()->rect;
    constexpr int kCaption = 20;
    switch (index) {
        case SM_CXSCREEN:
            return screen.right - screen.left;
        case SM_CYSCREEN:
            return screen.bottom - screen.top;
        case SM_CXVSCROLL:
            return 17;
        case SM_CYHSCROLL:
            return 17;
        case SM_CYCAPTION:
            return kCaption;
        case SM_CXBORDER:
            return 1;
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
            return 4;
        case SM_CYDLGFRAME:
            return 4;
        case SM_CYVTHUMB:
            return 17;
        case SM_CXHTHUMB:
            return 17;
        case SM_CXICON:
            return 32;
        case SM_CYICON:
            return 32;
        case SM_CXCURSOR:
            return 32;
        case SM_CYCURSOR:
            return 32;
        case SM_CYMENU:
            return 18;
        case SM_CXFULLSCREEN:
            return screen.right - screen.left;
        case SM_CYFULLSCREEN:
            // Only the caption is taken off, not frames or a menu: a screen 480 high gives 480 -
            // 20 = 460.
            return screen.bottom - screen.top - kCaption;
        case SM_MOUSEPRESENT:
            return 1;
        case SM_CYVSCROLL:
            return 17;
        case SM_CXHSCROLL:
            return 17;
        case SM_DEBUG:
            return 0;
        // Matches mouse input, which maps the left button to VK_LBUTTON without swapping.
        case SM_SWAPBUTTON:
            return 0;
        case SM_CXMIN:
            return 100;
        // Equals the caption plus a frame above and below: 20 + 4 + 4.
        case SM_CYMIN:
            return 28;
        case SM_CXSIZE:
            return 18;
        case SM_CYSIZE:
            return 18;
        case SM_CXFRAME:
            return 4;
        case SM_CYFRAME:
            return 4;
        case SM_CXMINTRACK:
            return 100;
        case SM_CYMINTRACK:
            return 28;
        // Full width of the double-click area; isDoubleClick halves it, allowing 2 pixels to
        // either side.
        case SM_CXDOUBLECLK:
            return 4;
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CXICONSPACING:
            return 76;
        case SM_CYICONSPACING:
            return 72;
        case SM_MENUDROPALIGNMENT:
            return 0;
        // An unknown index gives 0, which a caller cannot tell from a metric that is 0, such as
        // SM_DEBUG.
        default:
            return 0;
    }
}

}  // namespace win
