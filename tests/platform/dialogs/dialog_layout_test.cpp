// A template with the control mix of the program's dialogs lays out at the
// pixel rectangles that its font's base units give.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/gdi.h"
#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

// a * b / c rounded half away from zero: the original's MulDiv.
int MulDiv(int a, int b, int c) {
    // Division truncates toward zero, so half the divisor is first added with the sign of a. For 5
    // * 6 / 4 that is (30 + 2) / 4 = 8, and for -5 it is (-30 - 2) / 4 = -8. This relies on b and
    // c being positive.
    return (a * b + (a >= 0 ? c / 2 : -c / 2)) / c;
}

// Measures the font that the template names, so the expected rectangles follow the metrics in use
// instead of fixed pixel numbers.
TEXTMETRIC MetricsOfDialogFont() {
    LOGFONT lf;
    // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign asks for character height rather than
    // cell height.
    lf.lfHeight = -11;  // 8 points at 96 dpi
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirect(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return tm;
}

class DialogLayoutTest : public DialogTest {};

TEST_F(DialogLayoutTest, ControlsSitAtTheirTemplateRectanglesInTheFontsBaseUnits) {
    const TEXTMETRIC tm = MetricsOfDialogFont();
    // Four horizontal dialog units make one average character width and eight vertical units one
    // character height, hence the divisors 4 and 8 below.
    const int bx = tm.tmAveCharWidth;
    const int by = tm.tmHeight;
    ASSERT_GT(bx, 2);
    ASSERT_GT(by, 8);

    // A modeless dialog returns at once, so its layout can be measured here without a script.
    HWND dialog = CreateDialog(kInstance, MAKEINTRESOURCE(900), owner_, RecordingDialogProc);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetDialogTemplateId(dialog), 900);

    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, MulDiv(224, bx, 4));
    EXPECT_EQ(client.bottom, MulDiv(124, by, 8));

    struct Expected {
        int id;
        int x, y, cx, cy;
    };
    // The numbers are dialog units. If bx were 6 and by 13, edit 1042 would start at x = 10 * 6 /
    // 4 = 15 and y = 25 * 13 / 8 = 40.6, rounded to 41.
    const Expected edits[] = {
        {1042, 10, 25, 100, 12}, {1044, 120, 25, 40, 12},  {1045, 10, 45, 80, 10},
        {1015, 100, 45, 60, 10}, {1005, 5, 70, 100, 40},   {1, 190, 70, 30, 14},
        {2, 190, 88, 30, 14},    {1026, 190, 104, 30, 14},
    };
    for (const auto& e : edits) {
        const RECT r = ClientRelative(dialog, GetDlgItem(dialog, e.id));
        EXPECT_EQ(r.left, MulDiv(e.x, bx, 4)) << e.id;
        EXPECT_EQ(r.top, MulDiv(e.y, by, 8)) << e.id;
        // Width and height are converted on their own, not as the difference of two converted
        // edges, which could round to another pixel.
        EXPECT_EQ(r.right - r.left, MulDiv(e.cx, bx, 4)) << e.id;
        EXPECT_EQ(r.bottom - r.top, MulDiv(e.cy, by, 8)) << e.id;
    }

    // The icon takes the icon's size at its place, as the original's does.
    const RECT icon = ClientRelative(dialog, GetDlgItem(dialog, 1025));
    EXPECT_EQ(icon.left, MulDiv(190, bx, 4));
    EXPECT_EQ(icon.top, MulDiv(5, by, 8));
    // Fixed pixels, independent of bx and by, unlike the position above.
    EXPECT_EQ(icon.right - icon.left, 32);
    EXPECT_EQ(icon.bottom - icon.top, 32);

    // A drop-down list is as high as its field; the template's height is
    // for the list when it drops.
    const RECT combo = ClientRelative(dialog, GetDlgItem(dialog, 1060));
    EXPECT_EQ(combo.left, MulDiv(110, bx, 4));
    EXPECT_EQ(combo.right - combo.left, MulDiv(70, bx, 4));
    // The field must be lower than the template's 50 units yet tall enough for one line of text.
    EXPECT_LT(combo.bottom - combo.top, MulDiv(50, by, 8));
    EXPECT_GE(combo.bottom - combo.top, by);
    RECT comboClient;
    GetClientRect(GetDlgItem(dialog, 1060), &comboClient);
    EXPECT_EQ(comboClient.right, combo.right - combo.left)
        << "the template's WS_VSCROLL goes to the drop-down list, not to the field";

    // Here the last two numbers are right and bottom edges, not a size: these are the corners of
    // list box 1005, 5 + 100 and 70 + 40.
    RECT mapped{5, 70, 105, 110};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.left, MulDiv(5, bx, 4));
    EXPECT_EQ(mapped.bottom, MulDiv(110, by, 8));

    // The dialog's position is in dialog units from the owner's client area.
    RECT window;
    GetWindowRect(dialog, &window);
    POINT ownerOrigin{0, 0};
    ClientToScreen(owner_, &ownerOrigin);
    EXPECT_EQ(window.left, ownerOrigin.x + MulDiv(20, bx, 4));
    DestroyWindow(dialog);
}

TEST_F(DialogLayoutTest, ABaseUnitsAnswerComesFromTheSystemFont) {
    HDC dc = GetDC(nullptr);
    // A stock font belongs to the system, so it is selected back out but not deleted.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const LONG units = GetDialogBaseUnits();
    // The width is packed in the low word and the height in the high word.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(units)), tm.tmAveCharWidth);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(units)), tm.tmHeight);
}

TEST_F(DialogLayoutTest, BadTemplatesFailCleanly) {
    // Each call fails before a modal loop starts, so no script is needed to close anything.
    // DialogBox reports the failure as -1 and CreateDialog as null.
    EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(904), owner_, RecordingDialogProc), -1)
        << "a control of an unknown class";
    EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(905), owner_, RecordingDialogProc), -1)
        << "a syntax error";
    EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(999), owner_, RecordingDialogProc), -1)
        << "no such template";
    EXPECT_EQ(CreateDialog(kInstance, MAKEINTRESOURCE(904), owner_, RecordingDialogProc), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "a failed dialog leaves its owner enabled";
}

}  // namespace
}  // namespace win::dialogs::testing
