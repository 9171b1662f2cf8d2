/*
 * Checks the status bar's text and what it repaints, its look, and its two buttons. Statuses go in
 * through SBM_SETSTATUS, an id with a value, and come out as View.StatusText, as the bar's window
 * text and, while the main window is minimised, as its caption. Painting also fixes the button
 * positions kept in View, so tests that use the buttons repaint the bar before they read them.
 * Shell.BackAvailable and Shell.Busy decide whether the back button works, and messages recorded
 * by the harness show what each click sent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/views/view_harness.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

using win::automation::Driver;

// The button face colour, used as the ground behind icons and as the colour of an empty spot on
// the bar.
const win::COLORREF kFace = win::GetSysColor(win::COLOR_BTNFACE);

// The record holds other messages too, WM_SETCURSOR for one, so commands are filtered out before
// they are counted. The result is a copy and doesn't follow later messages.
std::vector<SentMessage> CommandsSent() {
    std::vector<SentMessage> commands;
    for (const SentMessage& sent : SentToMain()) {
        if (sent.message == win::WM_COMMAND)
            commands.push_back(sent);
    }
    return commands;
}

class StatusBarTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        createWindows(480, 300);
    }

    // SendMessage returns only after the bar has handled the status, so StatusText can be read at
    // once. Painting is left to the caller's pump.
    std::string setStatus(win::WPARAM id, win::LPARAM value) {
        EXPECT_EQ(win::SendMessage(bar_, SBM_SETSTATUS, id, value), 0);
        return View.StatusText.c_str();
    }

    std::string caption() const {
        char text[128];
        win::GetWindowText(main_, text, sizeof text);
        return text;
    }

    void repaintBar() {
        win::InvalidateRect(bar_, nullptr, win::TRUE);
        pump();
    }

    // Client point of the bar in screen coordinates.
    win::POINT barPoint(int x, int y) const {
        win::POINT point{x, y};
        win::ClientToScreen(bar_, &point);
        return point;
    }

    // Passing FALSE reads the area without erasing, and the area stays pending for later checks.
    // With nothing pending the rectangle is empty.
    win::RECT updateRect() const {
        win::RECT update{};
        win::GetUpdateRect(bar_, &update, win::FALSE);
        return update;
    }

    // Works out the text box's right edge from the bar's own font: half the client width, or 40
    // average characters plus 40 if 40 characters plus 20 would pass the middle. In a client 480
    // wide, characters of 5 give 220, which fits, so 240; characters of 7 give 300, so 280 + 40 =
    // 320. The previous font is selected back before the DC is released.
    int textBoxRight() const {
        win::HDC dc = win::GetDC(bar_);
        win::HGDIOBJ previous = win::SelectObject(dc, Settings.StatusBarFont);
        win::TEXTMETRIC metrics;
        win::GetTextMetrics(dc, &metrics);
        win::SelectObject(dc, previous);
        win::ReleaseDC(bar_, dc);
        win::RECT client;
        win::GetClientRect(bar_, &client);
        const int wide = 40 * metrics.tmAveCharWidth;
        return wide + 20 > client.right / 2 ? wide + 40 : client.right / 2;
    }
};

TEST_F(StatusBarTest, TextsAndByteCounts) {
    struct Case {
        win::WPARAM id;
        win::DWORD value;
        const char* text;
    };
    // A value of 0 adds no count to the text. 4294967295 is the largest DWORD and must not come
    // out negative. An id without a text, 999, gives an empty string, while 17 gives a line of
    // blanks.
    const Case cases[] = {
        {32, 0, "Receiving Data . . ."},
        {32, 4096, "Receiving Data . . .  4096 bytes"},
        {31, 4294967295u, "Data receive complete  4294967295 bytes"},
        {27, 0, "Unable to initialize WINSOCK  library"},
        {17, 0, "                                       "},
        {999, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setStatus(c.id, static_cast<win::LPARAM>(c.value)), c.text) << c.id;
        EXPECT_EQ(View.StatusId, c.id);
        EXPECT_EQ(View.StatusValue, c.value);
        // What the bar shows is its window text, for whatever reads it.
        char shown[64] = {};
        EXPECT_EQ(win::GetWindowText(bar_, shown, sizeof shown),
                  static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(shown, c.text);
        EXPECT_EQ(win::GetWindowTextLength(bar_), static_cast<int>(std::strlen(c.text)));
    }
    setStatus(32, 4096);
    char cut[8] = {};
    // The buffer of 8 holds 7 characters and the terminating zero, and the return value leaves the
    // zero out.
    EXPECT_EQ(win::GetWindowText(bar_, cut, sizeof cut), 7);
    EXPECT_STREQ(cut, "Receivi") << "a short buffer gets what fits";
}

TEST_F(StatusBarTest, ACountRepaintsOnlyTheTextBoxAndATextTheWholeBar) {
    // Validating first empties the update area, so what is read next was asked for by the one
    // status set in between.
    win::ValidateRect(bar_, nullptr);
    setStatus(32, 123);
    const win::RECT box = updateRect();
    EXPECT_EQ(box.left, 10);
    // These edges derive from a bar height of 42: the box starts at 42 / 8 = 5 and ends at 42 - 14
    // = 28.
    EXPECT_EQ(box.top, 42 / 8);
    EXPECT_EQ(box.right, textBoxRight());
    EXPECT_EQ(box.bottom, 42 - 42 / 3);

    win::ValidateRect(bar_, nullptr);
    setStatus(18, 0);
    win::RECT client;
    win::GetClientRect(bar_, &client);
    const win::RECT whole = updateRect();
    EXPECT_EQ(whole.left, client.left);
    EXPECT_EQ(whole.right, client.right);
    EXPECT_EQ(whole.bottom, client.bottom);
}

// A download sets a count per block; the paint that follows shows the count
// set last, and once it is done the next count asks for a paint again.
TEST_F(StatusBarTest, ABurstOfCountsShowsTheLastOneAndTheNextCountPaintsAgain) {
    // Reads the box's pixels inside its sunken edges, from x 11 and from y 5 + 3 = 8, so that two
    // pictures differ only by their text.
    const auto textBox = [this] {
        std::vector<win::COLORREF> pixels;
        win::HDC dc = win::GetDC(bar_);
        for (int y = 42 / 8 + 3; y < 42 - 42 / 3; ++y) {
            for (int x = 11; x < textBoxRight(); ++x)
                pixels.push_back(win::GetPixel(dc, x, y));
        }
        win::ReleaseDC(bar_, dc);
        return pixels;
    };
    setStatus(32, 987654321);
    pump();
    const std::vector<win::COLORREF> last = textBox();
    setStatus(32, 1);
    pump();
    // Makes sure that two different counts give different pictures; otherwise the equality checked
    // after the burst would prove nothing.
    ASSERT_NE(textBox(), last);

    // 999 counts are set without a pump, so no paint is let through between them. The area must
    // still be pending afterwards, and the single paint must show the count set last.
    for (win::DWORD count = 500; count < 500000; count += 500)
        setStatus(32, static_cast<win::LPARAM>(count));
    setStatus(32, 987654321);
    const win::RECT pending = updateRect();
    EXPECT_LE(pending.left, 10);
    EXPECT_GE(pending.right, textBoxRight());
    pump();
    EXPECT_EQ(textBox(), last);

    // A bar that remembered its repaint request beyond the paint would skip this one, and the
    // shown count would freeze.
    setStatus(32, 1);
    EXPECT_GE(updateRect().right, textBoxRight()) << "a count after the paint asked for none";
    pump();
    EXPECT_NE(textBox(), last);
}

TEST_F(StatusBarTest, MinimisedTextsGoToTheCaptionAndThePageTitleComesBack) {
    showPage(NumberedItems(3), 0, "gopher.test", "Home menu");
    win::ShowWindow(main_, win::SW_MINIMIZE);
    pump();
    ASSERT_TRUE(win::IsIconic(main_));

    char banner[64];
    // The banner has to be longer than 39 characters, or the cut checked below would not be
    // tested.
    ASSERT_GT(win::LoadString(reinterpret_cast<win::HINSTANCE>(std::uintptr_t{0x10}), 19, banner,
                              sizeof banner),
              39);
    setStatus(18, 0);
    EXPECT_EQ(caption(), std::string(banner, 39)) << "the (tm) banner, cut to 39";
    // Status 18 is stored as kStatusIdleBanner while the window is minimised, not under the id
    // that was sent.
    EXPECT_EQ(View.StatusId, kStatusIdleBanner);
    setStatus(32, 500);
    EXPECT_EQ(caption(), std::string(banner, 39)) << "a count changes no caption";
    setStatus(29, 0);
    EXPECT_EQ(caption(), "No connection in place");

    win::ShowWindow(main_, win::SW_RESTORE);
    pump();
    // Restoring brings back the page's title in place of the last status text.
    EXPECT_EQ(caption(), "Home menu");
    setStatus(18, 0);
    // 0x99 is the trade mark sign in Windows-1252. With the window restored, the same status gives
    // a text that contains it as a single byte.
    EXPECT_NE(View.StatusText.view().find('\x99'), std::string_view::npos);
}

TEST_F(StatusBarTest, PaintsEdgesTextAndTheBackButton) {
    setStatus(29, 0);
    Shell.BackAvailable = 1;
    repaintBar();
    win::RECT client;
    win::GetClientRect(bar_, &client);
    const int right = textBoxRight();
    // Both buttons are placed from the text box's right edge, the back button 20 beyond it and the
    // descriptor button 70.
    EXPECT_EQ(View.BackButton.x, right + 20);
    EXPECT_EQ(View.BackButton.y, 2);
    EXPECT_EQ(View.DescriptorButton.x, right + 70);
    EXPECT_EQ(View.DescriptorButton.y, 1);

    win::HDC dc = win::GetDC(bar_);
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    // A raised edge is light at the left and top and dark at the right; the sunken text box has
    // the two colours the other way round.
    EXPECT_EQ(win::GetPixel(dc, 1, 20), light) << "raised left edge";
    EXPECT_EQ(win::GetPixel(dc, 100, 1), light) << "raised top edge";
    EXPECT_EQ(win::GetPixel(dc, client.right - 1, 20), shadow) << "raised right edge";
    EXPECT_EQ(win::GetPixel(dc, 10, 15), shadow) << "sunken box left";
    EXPECT_EQ(win::GetPixel(dc, right, 15), light) << "sunken box right";
    int inked = 0;
    // The sampled area lies within the box, clear of its edges, so pixels that differ from the
    // face colour belong to the text.
    for (int x = 14; x < 120; ++x) {
        for (int y = 9; y < 27; ++y)
            inked += win::GetPixel(dc, x, y) != kFace;
    }
    EXPECT_GT(inked, 100) << "the text";
    win::ReleaseDC(bar_, dc);
    EXPECT_EQ(ScreenSquare(bar_, View.BackButton.x, View.BackButton.y),
              IconPixels(kBackButtonIcon, kFace));

    Shell.BackAvailable = 0;
    repaintBar();
    // With nothing to go back to, the whole 32 by 32 square must be plain face colour, so the
    // repaint has to remove the old icon too.
    EXPECT_EQ(ScreenSquare(bar_, View.BackButton.x, View.BackButton.y),
              std::vector<std::uint32_t>(32 * 32, kFace));
}

TEST_F(StatusBarTest, NarrowBarWidensTheTextBoxAndMovesTheButtons) {
    // The windows SetUp made are too wide for this case, so they are destroyed and replaced by
    // narrower ones.
    win::DestroyWindow(main_);
    pump();
    createWindows(300, 300);
    repaintBar();
    win::RECT client;
    win::GetClientRect(bar_, &client);
    win::HDC dc = win::GetDC(bar_);
    win::HGDIOBJ previous = win::SelectObject(dc, Settings.StatusBarFont);
    win::TEXTMETRIC metrics;
    win::GetTextMetrics(dc, &metrics);
    win::SelectObject(dc, previous);
    win::ReleaseDC(bar_, dc);
    // Confirms that the bar is narrow enough for the text box to pass the middle. The box then
    // ends at 40 characters plus 40, and the button stands 20 further on, hence the 60.
    ASSERT_GT(40 * metrics.tmAveCharWidth + 20, client.right / 2);
    EXPECT_EQ(View.BackButton.x, 40 * metrics.tmAveCharWidth + 60);
}

TEST_F(StatusBarTest, OnlyTheBarsOwnHandleMarksACommandAsTheBackButtons) {
    struct Case {
        const char* name;
        win::LPARAM lParam;
        bool fromBackButton;
    };
    const Case cases[] = {
        {"menu or accelerator", 0, false},
        {"a control in the second slot", 1, false},
        {"the main window", BackButtonNotification(main_), false},
        {"the status bar", BackButtonNotification(bar_), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBackButtonNotification(c.lParam), c.fromBackButton) << c.name;
    // With no status bar the stored handle is null, which as a number equals the lParam 0 of a
    // menu command. The two must not be taken for a match. The handle is put back afterwards.
    Shell.StatusBarWindow = nullptr;
    EXPECT_FALSE(IsBackButtonNotification(0)) << "no status bar yet";
    Shell.StatusBarWindow = bar_;
}

TEST_F(StatusBarTest, BackButtonSendsPreviousSiteOnlyWhileItWorks) {
    Shell.BackAvailable = 1;
    repaintBar();
    // Adding 16 aims at the middle of the 32 pixel icon.
    const win::POINT back = barPoint(View.BackButton.x + 16, View.BackButton.y + 16);
    const win::POINT elsewhere = barPoint(5, 5);
    drive([&](Driver& d) {
        d.click(back.x, back.y);
        d.run([&] {
            // The record is not cleared between the steps, so the count has to stay at 1 through
            // the clicks made while Busy, with no site to go back to, and beside the button.
            ASSERT_EQ(CommandsSent().size(), 1u);
            EXPECT_EQ(CommandsSent()[0].wParam, 316u);
            EXPECT_EQ(CommandsSent()[0].lParam, BackButtonNotification(bar_));
            EXPECT_EQ(win::GetFocus(), main_);
            Shell.Busy = 1;
        });
        d.click(back.x, back.y);
        d.run([&] {
            EXPECT_EQ(CommandsSent().size(), 1u) << "ignored while Busy";
            Shell.Busy = 0;
            Shell.BackAvailable = 0;
        });
        d.click(back.x, back.y);
        d.click(elsewhere.x, elsewhere.y);
        d.run([&] { EXPECT_EQ(CommandsSent().size(), 1u); });
    });
}

TEST_F(StatusBarTest, PressShowsThePressedButtonUntilTheRelease) {
    Shell.BackAvailable = 1;
    repaintBar();
    // A point near the lower left corner of the icon, still inside its 32 by 32 square.
    const win::LPARAM on = win::MAKELONG(static_cast<win::WORD>(View.BackButton.x + 3),
                                         static_cast<win::WORD>(View.BackButton.y + 30));
    win::SendMessage(bar_, win::WM_LBUTTONDOWN, 0, on);
    EXPECT_EQ(ScreenSquare(bar_, View.BackButton.x, View.BackButton.y),
              IconPixels(kBackButtonPressedIcon, kFace));
    EXPECT_TRUE(CommandsSent().empty());
    win::SendMessage(bar_, win::WM_RBUTTONUP, 0, win::MAKELONG(2, 2));
    EXPECT_TRUE(CommandsSent().empty()) << "released elsewhere";
    win::SendMessage(bar_, win::WM_RBUTTONDOWN, 0, win::MAKELONG(2, 2));
    // The command depends on where the button is released, not on where it was pressed: the press
    // came at 2, 2 and with the other mouse button, yet this release sends it.
    win::SendMessage(bar_, win::WM_LBUTTONUP, 0, on);
    EXPECT_EQ(ScreenSquare(bar_, View.BackButton.x, View.BackButton.y),
              IconPixels(kBackButtonIcon, kFace));
    EXPECT_EQ(CommandsSent().size(), 1u) << "a press elsewhere, released on the button";
}

TEST_F(StatusBarTest, DescriptorButtonShowsWhileTheBoxIsOpenAndDocksIt) {
    repaintBar();
    const win::LPARAM on = win::MAKELONG(static_cast<win::WORD>(View.DescriptorButton.x + 10),
                                         static_cast<win::WORD>(View.DescriptorButton.y + 10));
    win::SendMessage(bar_, win::WM_LBUTTONUP, 0, on);
    // While the descriptor box is closed its button does not work, so a release at its place sends
    // nothing.
    EXPECT_TRUE(SentToDescriptor().empty());

    checkDescriptorBox(true);
    repaintBar();
    // The button's top line lies on the bar's raised edge: compare below it.
    const auto belowEdge = [](std::vector<std::uint32_t> pixels) {
        // Removes the first 32 pixels, which are the square's top line. The button is at y 1, the
        // same line as the raised edge.
        pixels.erase(pixels.begin(), pixels.begin() + 32);
        return pixels;
    };
    EXPECT_EQ(belowEdge(ScreenSquare(bar_, View.DescriptorButton.x, View.DescriptorButton.y)),
              belowEdge(IconPixels(kDescriptorButtonIcon, kFace)));
    win::SendMessage(bar_, win::WM_LBUTTONUP, 0, on);
    ASSERT_EQ(SentToDescriptor().size(), 1u);
    EXPECT_EQ(SentToDescriptor()[0].wParam, 0u);
    EXPECT_EQ(SentToDescriptor()[0].lParam, 0);
}

TEST_F(StatusBarTest, CursorQuestionsGoToTheMainWindow) {
    // The bar answers 0 and passes the question on with its own handle as wParam, but with lParam
    // 0 in place of the hit code and mouse message it received.
    EXPECT_EQ(win::SendMessage(bar_, win::WM_SETCURSOR, win::HandleToWParam(bar_),
                               win::MAKELONG(1, win::WM_MOUSEMOVE)),
              0);
    ASSERT_FALSE(SentToMain().empty());
    EXPECT_EQ(SentToMain().back().message, win::WM_SETCURSOR);
    EXPECT_EQ(SentToMain().back().wParam, win::HandleToWParam(bar_));
    EXPECT_EQ(SentToMain().back().lParam, 0);
}

TEST_F(StatusBarTest, MinimisedWindowSkipsErasing) {
    win::HDC dc = win::GetDC(main_);
    // A nonzero answer says the background was erased. Once minimised, the same message to the
    // same window must return 0.
    EXPECT_NE(win::SendMessage(main_, win::WM_ERASEBKGND, win::HandleToWParam(dc), 0), 0);
    win::ShowWindow(main_, win::SW_MINIMIZE);
    EXPECT_EQ(win::SendMessage(main_, win::WM_ERASEBKGND, win::HandleToWParam(dc), 0), 0);
    win::ReleaseDC(main_, dc);
}

}  // namespace
