// The About box: its caption and version, the picture over its left half,
// and every way of closing it.
#include "views/about_dialog.h"

#include <gtest/gtest.h>

#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "tests/views/dialogs/app_dialog_harness.h"

namespace appdialogs::testing {
namespace {

using win::automation::Driver;

// The literal is split because a hex escape takes every hex digit that follows it: "\xDFa3" would
// be read as one escape that does not fit a char. The joined string has 16 characters, 13 up to
// the 8, then byte 0xDF at index 13, then a3.
const std::string kVersion =
    "Tunnelix v0.8\xDF"
    "a3";

class AboutDialogTest : public AppDialogTest {};

TEST_F(AboutDialogTest, ItsCaptionNamesTheVersionAndItStaysOpenUntilTheUserActs) {
    std::string caption;
    std::string version;
    bool stillOpen = false;
    // ShowAboutDialog blocks this thread while the script lambda fills the locals from the
    // driver's thread. They are read after Run has returned, and so after its driver.finish().
    const int result = Run([this] { return ShowAboutDialog(main_); },
                           [&](Driver& d) {
                               win::HWND dialog = WaitForDialog(d, kAboutDialog);
                               // A fatal assertion in here leaves the lambda, not the test. Run
                               // then ends the dialog with kRescued, so the check for result 0
                               // below fails as well.
                               ASSERT_NE(dialog, nullptr);
                               caption = Text(d, dialog);
                               version = Text(d, Item(d, dialog, kAboutVersionField));
                               // Gives a dialog that would close by itself 300 ms to do so before
                               // its presence is sampled.
                               d.sleep(300);
                               stillOpen = DialogOpen(d, kAboutDialog);
                               MaybeScreenshot(d, "about.png");
                               Key(d, "Enter");
                           });
    EXPECT_EQ(result, 0);
    // The size must be asserted first, since version[13] is read next. The cast there matters
    // where char is signed: 0xDF would otherwise compare as a negative number.
    ASSERT_EQ(version.size(), 16u);
    EXPECT_EQ(static_cast<unsigned char>(version[13]), 0xDF);
    EXPECT_EQ(version, kVersion);
    EXPECT_EQ(caption, "About " + kVersion);
    EXPECT_TRUE(stillOpen);
}

TEST_F(AboutDialogTest, EveryCommandClosesIt) {
    struct Case {
        const char* how;
        std::function<void(Driver&, win::HWND)> act;
    };
    const Case cases[] = {
        {"OK", [](Driver& d, win::HWND w) { ClickItem(d, w, win::IDOK); }},
        {"Enter", [](Driver& d, win::HWND) { Key(d, "Enter"); }},
        {"Escape", [](Driver& d, win::HWND) { Key(d, "Escape"); }},
        {"a click in the version field",
         [](Driver& d, win::HWND w) { ClickItem(d, w, kAboutVersionField); }},
    };
    for (const Case& c : cases) {
        // Starts false for each case, so a script that stops early cannot count as a closed
        // dialog.
        bool closed = false;
        const int result = Run([this] { return ShowAboutDialog(main_); },
                               [&](Driver& d) {
                                   win::HWND dialog = WaitForDialog(d, kAboutDialog);
                                   ASSERT_NE(dialog, nullptr);
                                   c.act(d, dialog);
                                   closed = !DialogOpen(d, kAboutDialog);
                               });
        EXPECT_EQ(result, 0) << c.how;
        EXPECT_TRUE(closed) << c.how;
    }
}

TEST_F(AboutDialogTest, ThePictureCoversTheLeftHalfOfTheClientArea) {
    const win::COLORREF navy = win::RGB(0, 0, 128);
    const win::COLORREF earth[] = {win::RGB(128, 0, 0), win::RGB(128, 128, 0)};
    std::vector<std::uint32_t> sky;
    std::vector<std::uint32_t> ground;
    std::vector<std::uint32_t> rightOfIt;
    Run([this] { return ShowAboutDialog(main_); },
        [&](Driver& d) {
            win::HWND dialog = WaitForDialog(d, kAboutDialog);
            ASSERT_NE(dialog, nullptr);
            const win::RECT client = d.query([&] {
                                          win::RECT r{};
                                          win::GetClientRect(dialog, &r);
                                          return r;
                                      }).value_or(win::RECT{});
            // The picture should fill x from 0 to half - 1. For a client width of 301, half is
            // 150, so column 149 must show the picture and column 150 must not. Both are sampled
            // on the bottom row.
            const int half = client.right / 2;
            sky = ClientBlock(d, dialog, 0, 0, 4, 4);
            ground = ClientBlock(d, dialog, half - 1, client.bottom - 1, 1, 1);
            rightOfIt = ClientBlock(d, dialog, half, client.bottom - 1, 1, 1);
            Key(d, "Escape");
        });
    ASSERT_EQ(sky.size(), 16u);
    for (std::uint32_t p : sky)
        EXPECT_EQ(p, navy);
    // ClientBlock returns an empty vector when its query gives no value, so the sizes are asserted
    // before element 0 is read.
    ASSERT_EQ(ground.size(), 1u);
    ASSERT_EQ(rightOfIt.size(), 1u);
    // Either ground colour is accepted for this pixel. A failure prints it in hex as a COLORREF,
    // which keeps red in the low byte: RGB(128, 128, 0) appears as 8080.
    EXPECT_TRUE(ground[0] == earth[0] || ground[0] == earth[1]) << std::hex << ground[0];
    EXPECT_NE(rightOfIt[0], earth[0]);
    EXPECT_NE(rightOfIt[0], earth[1]);
}

}  // namespace
}  // namespace appdialogs::testing
