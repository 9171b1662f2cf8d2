// Dialog painting: the background is erased before the dialog procedure
// paints, so a procedure that draws through GetDC and then leaves the rest
// to the default painting keeps its pixels.
#include <gtest/gtest.h>

#include "platform/base/host.h"
#include "platform/gdi/gdi.h"
#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

// Draws through GetDC instead of BeginPaint, so the update region is still pending when FALSE
// hands the message on to the default painting. If that painting erased the background again, the
// red square would be lost. Other messages go to the recording procedure, so Escape still closes
// the dialog.
BOOL PaintsThroughGetDC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        HDC dc = GetDC(dialog);
        const RECT corner{0, 0, 40, 40};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &corner, red);
        DeleteObject(red);
        ReleaseDC(dialog, dc);
        return FALSE;
    }
    return RecordingDialogProc(dialog, message, wParam, lParam);
}

class DialogPaintTest : public DialogTest {};

TEST_F(DialogPaintTest, DrawingThroughGetDcBeforeTheDefaultPaintingStays) {
    std::uint32_t corner = 0;
    std::uint32_t elsewhere = 0;
    // RunDialog always installs RecordingDialogProc, so a test with its own procedure has to go
    // through RunModal.
    RunModal([&] { return DialogBox(kInstance, MAKEINTRESOURCE(902), owner_, PaintsThroughGetDC); },
             [&](automation::Driver& d) {
                 HWND dialog = WaitForDialog(d, 902);
                 ASSERT_NE(dialog, nullptr);
                 // Painting must have settled before the pixels are read.
                 d.waitIdle();
                 auto pixel = [&](int x, int y) {
                     return d
                         .query([&] {
                             POINT p{x, y};
                             // The composed screen is indexed in screen coordinates, so the client
                             // point is converted first.
                             ClientToScreen(dialog, &p);
                             return host::ComposeScreen().at(p.x, p.y);
                         })
                         .value_or(0);
                 };
                 // The first point lies inside the 40 by 40 red square and the second to the right
                 // of it.
                 corner = pixel(5, 5);
                 elsewhere = pixel(60, 5);
                 Key(d, "Escape");
             });
    EXPECT_EQ(corner, 0xFF0000u);
    EXPECT_EQ(elsewhere, 0xC0C0C0u) << "the rest has the dialog's button-face background";
}

}  // namespace
}  // namespace win::dialogs::testing
