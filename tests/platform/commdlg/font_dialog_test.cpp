// The font dialog worked through the automation driver as a user works it:
// where it starts from the caller's LOGFONT, what OK writes back, what Cancel
// and a bad size leave, and the sample following the choice.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/screenshot.h"
#include "platform/automation/window_query.h"
#include "platform/commdlg/choose_font.h"
#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/font_choice.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/presenter/headless_host.h"
#include "tests/platform/automation/modal_beside_script.h"
#include "tests/platform/automation/script_steps.h"

namespace win::commdlg::testing {
namespace {

using automation::Driver;
using automation::testing::ClickItem;
using automation::testing::Item;
using automation::testing::Key;
using automation::testing::Text;
using Strings = std::vector<std::string>;

constexpr int kRescuePasses = 2;
// CF_INITTOLOGFONTSTRUCT makes the dialog open on the caller's LOGFONT, and CF_EFFECTS shows
// strikeout, underline and colour. The tests that need either one missing pass their own flags to
// Record.
constexpr DWORD kProgramFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;

// The sign of height matters. A negative value asks for a character height in pixels, so -17 means
// characters 17 pixels high, while a positive value asks for a cell height, which also counts the
// space above the characters. A face name too long for lfFaceName is cut to leave its last byte
// alone.
LOGFONT Font(const char* face, int height, int weight) {
    LOGFONT font;
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    font.lfHeight = height;
    font.lfWeight = weight;
    return font;
}

// googletest builds a new fixture for each test, so host_ exists before SetUp creates the owner
// window and is still there when TearDown destroys it.
class FontDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner_ = automation::testing::MakeOwnerWindow("FontDialogTestOwner", DefWindowProc, "Owner",
                                                      40, 30, 620, 440);
        // A fatal failure here makes googletest skip the test body but still call TearDown, which
        // is why TearDown checks the window before destroying it.
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override {
        if (IsWindow(owner_))
            DestroyWindow(owner_);
    }
    // The record holds the pointer and not a copy, so the LOGFONT must outlive the Run call, and
    // what OK writes appears directly in the caller's variable.
    CHOOSEFONT Record(LOGFONT* font, DWORD flags = kProgramFlags) const {
        CHOOSEFONT record;
        record.hwndOwner = owner_;
        record.lpLogFont = font;
        record.Flags = flags;
        return record;
    }
    // ChooseFont is modal and does not return until the dialog closes, so the script runs beside
    // it and has to end the dialog itself with OK, Cancel, Enter or Escape. The record is taken by
    // reference so that a test can read iPointSize and rgbColors afterwards.
    BOOL Run(CHOOSEFONT& record, Driver::ScriptBody script) {
        return automation::testing::RunModalBeside(
            host_, [&] { return ChooseFont(&record); }, std::move(script), kRescuePasses);
    }

    presenter::HeadlessHost host_;
    HWND owner_ = nullptr;
};

HWND WaitForFontDialog(Driver& d) {
    return automation::testing::WaitForDialogTemplate(d, FORMATDLGORD31);
}

// Both a control without list items and a query without an answer end as an empty list, so a
// lookup that fails shows up as a failed comparison in the test.
Strings Entries(Driver& d, HWND dialog, int id) {
    return d
        .query([&] { return automation::ListItems(GetDlgItem(dialog, id)).value_or(Strings{}); })
        .value_or(Strings{});
}

std::string SelectedEntry(Driver& d, HWND dialog, int id) {
    return d
        .query([&]() -> std::string {
            HWND control = GetDlgItem(dialog, id);
            // Combo boxes and list boxes use different message numbers for the same question. Of
            // the ids the tests pass here, cfColours is the combo box and the others are list
            // boxes.
            const bool combo = GetDlgCtrlID(control) == cfColours;
            const LRESULT index = SendMessage(control, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
            const Strings items = automation::ListItems(control).value_or(Strings{});
            // LB_ERR and CB_ERR are -1, so the sign is tested before the index is cast to an
            // unsigned type and used.
            return index >= 0 && static_cast<std::size_t>(index) < items.size()
                       ? items[static_cast<std::size_t>(index)]
                       : "<none>";
        })
        .value_or("<gone>");
}

// A click on the entry of list box id that reads text, scrolled into view.
bool ClickEntry(Driver& d, HWND dialog, int id, const std::string& text) {
    HWND list = Item(d, dialog, id);
    const int index =
        d.query([&] {
             // A start of -1 searches from the first entry. The exact form compares whole strings,
             // so looking for "Bold" cannot stop at "Bold Italic".
             return static_cast<int>(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(text.c_str())));
         }).value_or(-1);
    const POINT at = automation::testing::ListEntryPoint(d, list, index);
    // A negative x means there is no point to click, for example when the search gave -1. The
    // click is then left out and the caller gets false.
    return at.x >= 0 && d.click(at.x, at.y);
}

void TypeSize(Driver& d, HWND dialog, const std::string& size) {
    d.run([&] {
        HWND field = GetDlgItem(dialog, cfSizeField);
        // With TRUE as the last argument, wParam is the handle of the control to focus and not a
        // direction. The focus has to move before d.type, because typed characters go to whichever
        // control has it.
        SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    });
    d.type(size);
}

// The LOGFONT of the font the sample shows.
LOGFONT SampleFont(Driver& d, HWND dialog) {
    return d
        .query([&] {
            LOGFONT font;
            HGDIOBJ shown = reinterpret_cast<HGDIOBJ>(
                SendMessage(GetDlgItem(dialog, cfSample), WM_GETFONT, 0, 0));
            // WM_GETFONT yields a handle, and GetObject copies the LOGFONT behind it. The tests
            // therefore compare the font the control was given and need not judge drawn text.
            GetObject(shown, sizeof font, &font);
            return font;
        })
        .value_or(LOGFONT{});
}

// How many of the sample's pixels have the colour.
int SamplePixelsOf(Driver& d, HWND dialog, COLORREF colour) {
    return d
        .query([&] {
            HWND sample = GetDlgItem(dialog, cfSample);
            RECT client;
            // A client rectangle starts at 0,0, so right and bottom serve as the width and height
            // of the scan.
            GetClientRect(sample, &client);
            HDC dc = GetDC(sample);
            int count = 0;
            for (int y = 0; y < client.bottom; ++y) {
                // The comparison is exact, so blended pixels at the edges of letters do not count.
                // A query without an answer gives 0, which fails a test that expects some pixels.
                for (int x = 0; x < client.right; ++x)
                    count += GetPixel(dc, x, y) == colour ? 1 : 0;
            }
            ReleaseDC(sample, dc);
            return count;
        })
        .value_or(0);
}

TEST_F(FontDialogTest, StartsFromTheCallersFontWithEveryFaceStyleAndSize) {
    LOGFONT font = Font("System", -17, FW_NORMAL);
    CHOOSEFONT record = Record(&font);
    Run(record, [&](Driver& d) {
        HWND dialog = WaitForFontDialog(d);
        // An ASSERT inside the script returns from the lambda alone. The expectations placed after
        // Run are still evaluated, here and in the tests below.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, dialog), "Font");
        const Strings faces = Entries(d, dialog, cfFaces);
        for (const char* face :
             {"Helv", "MS Sans Serif", "Courier", "Times New Roman", "System", "DejaVu Sans"}) {
            EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
        }
        // The comparison is strict, as is_sorted requires, so names that differ only in case may
        // stand next to each other in either order.
        EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), [](const auto& a, const auto& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        }));
        EXPECT_EQ(SelectedEntry(d, dialog, cfFaces), "System");
        EXPECT_EQ(Entries(d, dialog, cfStyles),
                  (Strings{"Regular", "Italic", "Bold", "Bold Italic"}));
        EXPECT_EQ(SelectedEntry(d, dialog, cfStyles), "Regular");
        EXPECT_EQ(Entries(d, dialog, cfSizes),
                  (Strings{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                           "28", "36", "48", "72"}));
        // 17 pixels at 96 dpi are 17 * 72 / 96 = 12.75 points, rounded to 13. The size list has no
        // 13, so the edit field has to show a size that no entry offers.
        EXPECT_EQ(Text(d, Item(d, dialog, cfSizeField)), "13");
        EXPECT_EQ(SelectedEntry(d, dialog, cfColours), "Black");
        EXPECT_STREQ(SampleFont(d, dialog).lfFaceName, "System");
        EXPECT_EQ(SampleFont(d, dialog).lfHeight, -17);
        // The modal call returns once the dialog closes, so even a script that only looks has to
        // dismiss it.
        Key(d, "Escape");
    });
}

TEST_F(FontDialogTest, OkWritesTheChosenFaceStyleSizeAndEffects) {
    LOGFONT font = Font("System", -17, FW_NORMAL);
    // Character set and pitch have no control in the dialog. They get values of their own here so
    // that the checks after OK can tell whether they were carried through.
    font.lfCharSet = 1;
    font.lfPitchAndFamily = FF_SWISS;
    CHOOSEFONT record = Record(&font);
    const BOOL result = Run(record, [&](Driver& d) {
        HWND dialog = WaitForFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(ClickEntry(d, dialog, cfFaces, "Courier"));
        EXPECT_TRUE(ClickEntry(d, dialog, cfStyles, "Bold Italic"));
        EXPECT_TRUE(ClickEntry(d, dialog, cfSizes, "24"));
        EXPECT_EQ(Text(d, Item(d, dialog, cfSizeField)), "24");
        EXPECT_STREQ(SampleFont(d, dialog).lfFaceName, "Courier");
        // 24 points are 24 * 96 / 72 = 32 pixels, negative because it is a character height. The
        // sample must follow the list clicks before OK is pressed.
        EXPECT_EQ(SampleFont(d, dialog).lfHeight, -32);
        EXPECT_EQ(SampleFont(d, dialog).lfWeight, FW_BOLD);
        EXPECT_EQ(SampleFont(d, dialog).lfItalic, 1);
        ClickItem(d, dialog, cfStrikeOut);
        ClickItem(d, dialog, cfUnderline);
        d.run([&] {
            HWND colours = GetDlgItem(dialog, cfColours);
            // Focus is moved by message because a click would open the drop-down list, and the
            // Down keys are meant for the closed combo box.
            SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(colours), TRUE);
        });
        // Nine steps down from the starting colour must land on Red, so this count depends on the
        // order of the colour list.
        for (int step = 0; step < 9; ++step)
            Key(d, "Down");
        EXPECT_EQ(SelectedEntry(d, dialog, cfColours), "Red");
        EXPECT_EQ(SampleFont(d, dialog).lfUnderline, 1);
        // Painting may still be pending after the last key, so the pixels are read only after the
        // queue has settled.
        EXPECT_TRUE(d.waitIdle());
        EXPECT_GT(SamplePixelsOf(d, dialog, RGB(255, 0, 0)), 0) << "the sample is drawn in red";
        ClickItem(d, dialog, IDOK);
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(font.lfFaceName, "Courier");
    EXPECT_EQ(font.lfHeight, -32);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfStrikeOut, 1);
    EXPECT_EQ(font.lfCharSet, 1) << "members the dialog does not offer are kept";
    EXPECT_EQ(font.lfPitchAndFamily, FF_SWISS);
    // iPointSize counts tenths of a point, so 24 points are reported as 240.
    EXPECT_EQ(record.iPointSize, 240);
    EXPECT_EQ(record.rgbColors, RGB(255, 0, 0));
}

TEST_F(FontDialogTest, CancelLeavesTheRecordAsItWas) {
    LOGFONT font = Font("Times New Roman", -17, FW_BOLD);
    font.lfItalic = 1;
    // The copy is taken after the italic flag is set, so it holds exactly what the dialog
    // receives. The byte comparison at the end covers every member, including those the dialog
    // does not show.
    const LOGFONT before = font;
    CHOOSEFONT record = Record(&font);
    record.rgbColors = RGB(0, 0, 128);
    const BOOL result = Run(record, [&](Driver& d) {
        HWND dialog = WaitForFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(SelectedEntry(d, dialog, cfStyles), "Bold Italic");
        EXPECT_EQ(SelectedEntry(d, dialog, cfColours), "Navy");
        ClickEntry(d, dialog, cfFaces, "Courier");
        ClickEntry(d, dialog, cfSizes, "72");
        ClickItem(d, dialog, cfUnderline);
        ClickItem(d, dialog, IDCANCEL);
    });
    EXPECT_FALSE(result);
    // Cancel and failure both return FALSE. An extended error of 0 is what marks this one as the
    // user's choice.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::memcmp(&font, &before, sizeof font), 0);
    EXPECT_EQ(record.rgbColors, RGB(0, 0, 128));
    EXPECT_EQ(record.iPointSize, 0);
}

TEST_F(FontDialogTest, ATypedSizeIsUsedAndABadOneKeepsTheDialogOpen) {
    LOGFONT font = Font("MS Sans Serif", -11, FW_NORMAL);
    CHOOSEFONT record = Record(&font);
    const BOOL result = Run(record, [&](Driver& d) {
        HWND dialog = WaitForFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        // 11 pixels are 8.25 points, shown as 8, which is in the size list and is therefore
        // selected there as well.
        EXPECT_EQ(Text(d, Item(d, dialog, cfSizeField)), "8");
        EXPECT_EQ(SelectedEntry(d, dialog, cfSizes), "8");
        Key(d, "Ctrl+A");
        TypeSize(d, dialog, "huge");
        EXPECT_EQ(SelectedEntry(d, dialog, cfSizes), "<none>");
        EXPECT_EQ(SampleFont(d, dialog).lfHeight, -11) << "the sample keeps the last good size";
        Key(d, "Enter");
        // Enter on the bad size brings another window to the front. Without this wait the second
        // Enter could reach the font dialog again instead of that window, and without the next
        // wait the new size could be typed into the wrong one.
        d.waitUntil([&] { return automation::VisibleTopLevelWindows().front() != dialog; }, 3000);
        Key(d, "Enter");
        d.waitUntil([&] { return automation::VisibleTopLevelWindows().front() == dialog; }, 3000);
        Key(d, "Ctrl+A");
        TypeSize(d, dialog, "15");
        // 15 points are 15 * 96 / 72 = 20 pixels. No list entry offers 15, so the typed text alone
        // decides the size.
        EXPECT_EQ(SampleFont(d, dialog).lfHeight, -20);
        Key(d, "Enter");
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(font.lfHeight, -20);
    EXPECT_EQ(record.iPointSize, 150);
}

// The names the program and its settings use come back as they went in.
TEST_F(FontDialogTest, ClassicAndUninstalledFacesRoundTrip) {
    for (const char* face : {"Helv", "MS Sans Serif", "Courier", "Times New Roman", "System",
                             "No Such Face Installed"}) {
        LOGFONT font = Font(face, -17, FW_NORMAL);
        CHOOSEFONT record = Record(&font);
        const BOOL result = Run(record, [&](Driver& d) {
            HWND dialog = WaitForFontDialog(d);
            ASSERT_NE(dialog, nullptr);
            // A face that is not installed must still appear as the selected entry. Otherwise
            // pressing Enter would replace the name the caller stored.
            EXPECT_EQ(SelectedEntry(d, dialog, cfFaces), face);
            Key(d, "Enter");
        });
        EXPECT_TRUE(result) << face;
        EXPECT_STREQ(font.lfFaceName, face);
        EXPECT_EQ(font.lfHeight, -17) << face;
        EXPECT_EQ(font.lfWeight, FW_NORMAL) << face;
    }
}

TEST_F(FontDialogTest, WithoutEffectsTheyAreHiddenAndKept) {
    // The height is positive here, so it is a cell height, unlike in the other tests.
    LOGFONT font = Font("Courier", 20, FW_BOLD);
    font.lfUnderline = 1;
    CHOOSEFONT record = Record(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    record.rgbColors = RGB(1, 2, 3);
    const BOOL result = Run(record, [&](Driver& d) {
        HWND dialog = WaitForFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        for (int id : {cfStrikeOut, cfUnderline, cfColours}) {
            // A query without an answer counts as visible, so it fails the expectation and cannot
            // pass for a hidden control.
            EXPECT_FALSE(d.query([&] {
                              return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
                          }).value_or(true))
                << id;
        }
        // A cell height of 20 pixels holds a smaller character.
        const int points = std::stoi(Text(d, Item(d, dialog, cfSizeField)));
        // The result depends on the metrics of the installed font, so a range is checked. A
        // character filling all 20 pixels would be 20 * 72 / 96 = 15 points, which is the upper
        // limit.
        EXPECT_GE(points, 11);
        EXPECT_LE(points, 15);
        Key(d, "Enter");
    });
    EXPECT_TRUE(result);
    // The size comes back as a character height, so the sign changes although the user touched
    // nothing.
    EXPECT_LT(font.lfHeight, 0);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(record.rgbColors, RGB(1, 2, 3));
}

TEST_F(FontDialogTest, WithoutTheCallersFontItStartsFromTheDialogFont) {
    LOGFONT font = Font("Courier", -40, FW_BOLD);
    // Without CF_INITTOLOGFONTSTRUCT the LOGFONT is output alone. Courier at -40 is ignored on the
    // way in and overwritten on OK.
    CHOOSEFONT record = Record(&font, CF_SCREENFONTS);
    const BOOL result = Run(record, [&](Driver& d) {
        HWND dialog = WaitForFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(SelectedEntry(d, dialog, cfFaces), "MS Sans Serif");
        EXPECT_EQ(SelectedEntry(d, dialog, cfStyles), "Regular");
        EXPECT_EQ(Text(d, Item(d, dialog, cfSizeField)), "8");
        Key(d, "Enter");
    });
    EXPECT_TRUE(result);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(font.lfHeight, -11);
}

TEST_F(FontDialogTest, RecordsTheDialogCannotUseAreRefused) {
    // ChooseFont is called directly, without Run, because these records must be refused before a
    // dialog opens. An open dialog would wait here with no script to close it.
    EXPECT_FALSE(ChooseFont(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    CHOOSEFONT noFont = Record(nullptr);
    EXPECT_FALSE(ChooseFont(&noFont));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    LOGFONT font;
    CHOOSEFONT wrongSize = Record(&font);
    // The font pointer is valid this time, so the structure size is the one thing left to refuse,
    // and it has an error code of its own.
    wrongSize.lStructSize = 12;
    EXPECT_FALSE(ChooseFont(&wrongSize));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST(FontChoice, TypedSizes) {
    // Whole numbers from 1 to 999 are accepted, with blanks around them allowed. Signs, fractions,
    // trailing letters and numbers too long for an int give no value.
    struct Case {
        const char* text;
        std::optional<int> points;
    } cases[] = {
        {"12", 12},
        {" 9 ", 9},
        {"1", 1},
        {"999", 999},
        {"0", std::nullopt},
        {"1000", std::nullopt},
        {"-4", std::nullopt},
        {"10.5", std::nullopt},
        {"", std::nullopt},
        {"12pt", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePointSize(c.text), c.points) << '"' << c.text << '"';
}

TEST(FontChoice, PointsAndPixelsAt96Dpi) {
    // A point is 1/72 inch, so pixels are points * 96 / 72, rounded to the nearest: 8 gives 10.67
    // and so 11, 10 gives 13.33 and so 13. Going back, 11 pixels are 8.25 points and so 8 again.
    struct Case {
        int points;
        int pixels;
    } cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {13, 17}, {24, 32}, {72, 96}};
    for (const Case& c : cases) {
        EXPECT_EQ(PixelHeightOf(c.points), c.pixels) << c.points;
        EXPECT_EQ(PointsOf(c.pixels), c.points) << c.pixels;
    }
}

TEST_F(FontDialogTest, Screenshot) {
    LOGFONT font = Font("Times New Roman", -32, FW_BOLD);
    font.lfItalic = 1;
    CHOOSEFONT record = Record(&font);
    const std::string shot =
        (std::filesystem::temp_directory_path() / "tnx-font-dialog.png").string();
    // Stays false when the dialog is not found or the query gives no answer, so the assertion
    // after Run covers those cases too.
    bool written = false;
    Run(record, [&](Driver& d) {
        ASSERT_NE(WaitForFontDialog(d), nullptr);
        written = d.query([&] { return automation::WriteScreenshot(shot); }).value_or(false);
        Key(d, "Escape");
    });
    // This has to be fatal, because file_size throws when there is no file.
    ASSERT_TRUE(written);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // The picture is kept only when the variable names a directory. Overwriting is allowed because
    // copy_file would otherwise fail on the second run.
    if (const char* keep = std::getenv("TUNNELIX_SCREENSHOT_DIR"))
        std::filesystem::copy_file(shot, std::string(keep) + "/font-dialog.png",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(shot);
}

}  // namespace
}  // namespace win::commdlg::testing
