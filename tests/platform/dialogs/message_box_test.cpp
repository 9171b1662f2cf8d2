// The message box: its buttons and icon by type, the default button, and
// the ID each way of answering returns.
#include <gtest/gtest.h>

#include "platform/automation/window_query.h"
#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class MessageBoxTest : public DialogTest {
  protected:
    // Returns the ID the box was answered with. The answer callback has to close the box, since
    // MessageBox returns only then. The box is found by its caption, so no other visible window
    // may be called "Question" meanwhile.
    int Ask(UINT type, const std::function<void(automation::Driver&, HWND box)>& answer) {
        return RunModal([&] { return MessageBox(owner_, "Out of Memory", "Question", type); },
                        [&](automation::Driver& d) {
                            HWND box = nullptr;
                            // The script can start before the box is up, so it polls; box keeps
                            // the handle the last poll found.
                            d.waitUntil(
                                [&] {
                                    box = automation::FindVisibleWindowByCaption("Question");
                                    return box != nullptr;
                                },
                                3000);
                            // A failed assertion leaves only this lambda: answer is not called
                            // with a null handle, but the test itself goes on.
                            ASSERT_NE(box, nullptr);
                            answer(d, box);
                        });
    }
};

struct Control {
    std::string className;
    std::string text;
    int id;
    // The low four style bits, which hold the control's kind; masking drops bits such as
    // WS_VISIBLE so that a plain comparison with SS_ICON or BS_DEFPUSHBUTTON works.
    DWORD type;
};

// Lists the direct children in Z order, which is the order the test indexes them by. A query
// without a result gives an empty list.
std::vector<Control> ControlsOf(automation::Driver& d, HWND box) {
    return d
        .query([&] {
            std::vector<Control> all;
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                all.push_back({automation::ClassName(c), automation::WindowText(c), GetDlgCtrlID(c),
                               static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & 0x0F});
            }
            return all;
        })
        .value_or(std::vector<Control>{});
}

TEST_F(MessageBoxTest, YesNoWithAQuestionShowsTheIconTextAndBothButtons) {
    std::vector<Control> controls;
    bool ownerEnabled = true;
    const int result = Ask(MB_YESNO | MB_ICONQUESTION, [&](automation::Driver& d, HWND box) {
        controls = ControlsOf(d, box);
        // Falls back to true, like the initial value, so a query that fails cannot pass for a
        // disabled owner.
        ownerEnabled = d.query([this] { return IsWindowEnabled(owner_) != FALSE; }).value_or(true);
        Key(d, "Enter");
    });
    EXPECT_EQ(result, IDYES);
    EXPECT_FALSE(ownerEnabled);
    // Icon, text, Yes and No. This has to be fatal because the lines below index all four.
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[0].className, "STATIC");
    EXPECT_EQ(controls[0].type, SS_ICON);
    EXPECT_EQ(controls[1].text, "Out of Memory");
    EXPECT_EQ(controls[2].id, IDYES);
    EXPECT_EQ(controls[2].type, BS_DEFPUSHBUTTON);
    EXPECT_EQ(controls[3].id, IDNO);
    EXPECT_EQ(controls[3].text, "&No");
}

// Yes/No has no Cancel for Escape to stand for, so the key must leave the box open; the bare
// letter n then answers No and ends the modal call.
TEST_F(MessageBoxTest, EscapeCannotDismissAYesNoQuestion) {
    bool stillThere = false;
    const int result = Ask(MB_YESNO, [&](automation::Driver& d, HWND box) {
        Key(d, "Escape");
        stillThere = d.query([&] { return IsWindowVisible(box) != FALSE; }).value_or(false);
        d.type("n");
    });
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(result, IDNO);
}

TEST_F(MessageBoxTest, AnswersByType) {
    struct Case {
        const char* what;
        UINT type;
        const char* key;
        int expected;
    };
    // Escape gives Cancel where there is one and OK when OK stands alone. MB_DEFBUTTON2 moves
    // Enter to the second button, and a mnemonic works with Alt or as a bare letter.
    const Case cases[] = {
        {"OK alone: Escape is OK", MB_OK | MB_ICONEXCLAMATION, "Escape", IDOK},
        {"OK alone: Enter", MB_OK, "Enter", IDOK},
        {"OK Cancel: Escape", MB_OKCANCEL, "Escape", IDCANCEL},
        {"OK Cancel: Enter", MB_OKCANCEL | MB_ICONSTOP, "Enter", IDOK},
        {"second default", MB_YESNO | MB_DEFBUTTON2, "Enter", IDNO},
        {"Alt mnemonic", MB_YESNO | MB_ICONINFORMATION, "Alt+Y", IDYES},
        {"Yes No Cancel: Escape", MB_YESNOCANCEL, "Escape", IDCANCEL},
        {"Retry Cancel", MB_RETRYCANCEL, "r", IDRETRY},
    };
    for (const auto& c : cases) {
        const int result = Ask(c.type, [&](automation::Driver& d, HWND) { Key(d, c.key); });
        EXPECT_EQ(result, c.expected) << c.what;
    }
    // The owner is disabled while a box is up, so this shows that closing the box enabled it
    // again.
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswers) {
    const int result = Ask(MB_OKCANCEL, [&](automation::Driver& d, HWND box) {
        const RECT r = ScreenRect(d, Item(d, box, IDCANCEL));
        d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// The long text is 60 times five characters, 300 in all. Both boxes share a caption, so the first
// must be closed before the second is looked up, and each is measured while still open.
TEST_F(MessageBoxTest, LongTextWrapsIntoATallerBoxThatStaysOnTheScreen) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "word ";
    RECT shortBox{};
    RECT longBox{};
    RunModal(
        [&] { return MessageBox(owner_, "short", "Question", MB_OK); },
        [&](automation::Driver& d) {
            d.waitUntil([] { return automation::FindVisibleWindowByCaption("Question"); }, 3000);
            shortBox = ScreenRect(d, d.query([] {
                                          return automation::FindVisibleWindowByCaption("Question");
                                      }).value_or(nullptr));
            Key(d, "Enter");
        });
    RunModal(
        [&] { return MessageBox(owner_, text.c_str(), "Question", MB_OK); },
        [&](automation::Driver& d) {
            d.waitUntil([] { return automation::FindVisibleWindowByCaption("Question"); }, 3000);
            longBox = ScreenRect(d, d.query([] {
                                         return automation::FindVisibleWindowByCaption("Question");
                                     }).value_or(nullptr));
            Key(d, "Enter");
        });
    EXPECT_GT(longBox.bottom - longBox.top, shortBox.bottom - shortBox.top);
    EXPECT_GE(longBox.left, 0);
    EXPECT_LE(longBox.right, GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace
}  // namespace win::dialogs::testing
