// The New Gopher dialog edits the current server and nothing else: what it
// shows on opening, what Connect stores, what Cancel leaves alone.
#include "dialogs/new_gopher_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/automation/window_query.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "shell/settings.h"
#include "tests/views/dialogs/app_dialog_harness.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"

namespace appdialogs::testing {
namespace {

using win::automation::Driver;

// The dialog's fields as text. The port is a string as well, so that tests can enter something
// that is no number.
struct Fields {
    std::string description;
    std::string address;
    std::string port;
};

class NewGopherDialogTest : public AppDialogTest {
  protected:
    // Runs the dialog while act works it, and returns the dialog's result: 1 after Connect, 2
    // after a cancel. Act has to close the dialog itself, with a button or a key.
    int open(const std::function<void(Driver&, win::HWND)>& act) {
        return Run([this] { return RunNewGopherDialog(main_); },
                   [&](Driver& d) {
                       win::HWND dialog = WaitForDialog(d, kNewGopherDialog);
                       // Ends this lambda only: act is not called, and open still returns what Run
                       // gives back.
                       ASSERT_NE(dialog, nullptr);
                       act(d, dialog);
                   });
    }
    // Fills the three fields, then clicks Connect.
    int connect(const Fields& f) {
        // Every field is written, even with an empty string, so nothing the dialog filled in on
        // opening is left to influence the result.
        return open([&](Driver& d, win::HWND dialog) {
            SetText(d, Item(d, dialog, kNewGopherDescriptionField), f.description);
            SetText(d, Item(d, dialog, kNewGopherAddressField), f.address);
            SetText(d, Item(d, dialog, kNewGopherPortField), f.port);
            ClickItem(d, dialog, win::IDOK);
        });
    }
    // Opens the dialog only to read it and leaves with Escape, so the settings stay as they were.
    Fields shown() {
        Fields f;
        open([&](Driver& d, win::HWND dialog) {
            f.description = Text(d, Item(d, dialog, kNewGopherDescriptionField));
            f.address = Text(d, Item(d, dialog, kNewGopherAddressField));
            f.port = Text(d, Item(d, dialog, kNewGopherPortField));
            Key(d, "Escape");
        });
        return f;
    }
};

TEST_F(NewGopherDialogTest, OpensCentredOnTheCurrentAddressAndPortWithTheAddressSelected) {
    // The old description is set to show that it does not come back: the field must open empty
    // while address and port are filled in.
    Settings.CurrentDescription = "Old description";
    Settings.CurrentAddress = "gopher.example";
    Settings.CurrentPort = 7070;
    Fields f;
    std::string caption;
    // These start with values that fail the checks below, so a dialog that never opened cannot
    // pass unnoticed.
    bool focusInAddress = false;
    win::LRESULT selection = 0;
    win::RECT dialogRect{};
    win::RECT mainRect{};
    open([&](Driver& d, win::HWND dialog) {
        caption = Text(d, dialog);
        f.description = Text(d, Item(d, dialog, kNewGopherDescriptionField));
        f.address = Text(d, Item(d, dialog, kNewGopherAddressField));
        f.port = Text(d, Item(d, dialog, kNewGopherPortField));
        win::HWND address = Item(d, dialog, kNewGopherAddressField);
        focusInAddress = Focus(d) == address;
        // EM_GETSEL returns the start of the selection in the low word and its end in the high
        // word.
        selection =
            d.query([&] { return win::SendMessage(address, win::EM_GETSEL, 0, 0); }).value_or(0);
        dialogRect = ScreenRect(d, dialog);
        mainRect = ScreenRect(d, main_);
        MaybeScreenshot(d, "new-gopher.png");
        Key(d, "Escape");
    });
    EXPECT_EQ(caption, "New Gopher");
    EXPECT_EQ(f.description, "");
    EXPECT_EQ(f.address, "gopher.example");
    EXPECT_EQ(f.port, "7070");
    EXPECT_TRUE(focusInAddress);
    // "gopher.example" has fourteen characters, so a selection from 0 to 14 covers the whole
    // address.
    EXPECT_EQ(selection, win::MAKELONG(0, 14));
    // The expected origin is worked out from the rectangles measured while the dialog was open,
    // not from fixed coordinates, so the test does not depend on the size of screen or font.
    const win::POINT centred = CenteredDialogOrigin(mainRect, dialogRect);
    EXPECT_EQ(dialogRect.left, centred.x);
    EXPECT_EQ(dialogRect.top, centred.y);
}

TEST_F(NewGopherDialogTest, ConnectWithAnEmptyDescriptionStoresTheAddressAsTheDescription) {
    const int result = open([](Driver& d, win::HWND dialog) {
        // The address is selected on opening, so typing replaces it.
        d.type("floodgap.test");
        ClickItem(d, dialog, win::IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Settings.CurrentDescription.view(), "floodgap.test");
    EXPECT_EQ(Settings.CurrentAddress.view(), "floodgap.test");
    EXPECT_EQ(Settings.CurrentPort, 70);
    // The default server is kept apart from the current one; Connect must write only the Current
    // fields.
    EXPECT_EQ(Settings.ServerDescription.view(), "Default server");
    EXPECT_EQ(Settings.ServerAddress.view(), "default.test");
}

TEST_F(NewGopherDialogTest, ReopeningShowsTheLastAddressAndPortAndAnEmptyDescription) {
    ASSERT_EQ(connect({"Mine", "b.test", "-1"}), 1);
    EXPECT_EQ(Settings.CurrentDescription.view(), "Mine");
    EXPECT_EQ(Settings.CurrentAddress.view(), "b.test");
    // -1 wraps round to 65535, and the reopened dialog must show that number and not the text
    // typed.
    EXPECT_EQ(Settings.CurrentPort, 65535);
    const Fields f = shown();
    EXPECT_EQ(f.description, "");
    EXPECT_EQ(f.address, "b.test");
    EXPECT_EQ(f.port, "65535");
}

TEST_F(NewGopherDialogTest, ThePortTextIsReadAsANumberModulo65536) {
    struct Case {
        const char* text;
        int port;
    };
    // Reading skips leading blanks and stops at the first character that is no digit, so "71st"
    // gives 71 and a text without a number gives 0. 65606 goes past the range and comes out as
    // 65606 - 65536 = 70.
    const Case cases[] = {
        {"gopher", 0}, {"", 0}, {"65606", 70}, {"-1", 65535}, {" 7070 ", 7070}, {"71st", 71},
    };
    for (const Case& c : cases) {
        // Each case starts from the same port, so a result cannot be left over from the case
        // before.
        Settings.CurrentPort = 70;
        EXPECT_EQ(connect({"d", "h.test", c.text}), 1) << c.text;
        EXPECT_EQ(Settings.CurrentPort, c.port) << '"' << c.text << '"';
    }
}

TEST_F(NewGopherDialogTest, TypingStopsAtEachFieldsWidth) {
    const std::string description(140, 'd');
    const std::string address(90, 'a');
    const int result = open([&](Driver& d, win::HWND dialog) {
        // The address has the focus on opening. Tab leads to the port, Shift+Tab back to the
        // address, and Alt+D to the description, so all three fields are filled by typing alone.
        d.type(address);
        Key(d, "Tab");
        d.type("123456789012");
        Key(d, "Shift+Tab");
        Key(d, "Alt+D");
        d.type(description);
        ClickItem(d, dialog, win::IDOK);
    });
    EXPECT_EQ(result, 1);
    // 140 characters were typed and 127 kept; of the 90 typed for the address, 79.
    EXPECT_EQ(Settings.CurrentDescription.view(), std::string(127, 'd'));
    EXPECT_EQ(Settings.CurrentAddress.view(), std::string(79, 'a'));
    // Nine digits, 123456789, modulo 65536.
    EXPECT_EQ(Settings.CurrentPort, 52501);
}

TEST_F(NewGopherDialogTest, TextsLongerThanTheFieldsAreCutToThem) {
    // The texts are set here instead of typed, so the cut has to hold for them as well. The port
    // keeps nine of its eleven digits, and taking 10681 times 65536 from those leaves 9984.
    ASSERT_EQ(connect({std::string(300, 'd'), std::string(200, 'a'), "70000000000"}), 1);
    EXPECT_EQ(Settings.CurrentDescription.view(), std::string(127, 'd'));
    EXPECT_EQ(Settings.CurrentAddress.view(), std::string(79, 'a'));
    // The first nine characters, 700000000.
    EXPECT_EQ(Settings.CurrentPort, 700000000 % 65536);
}

TEST_F(NewGopherDialogTest, CancelAfterEditingEveryFieldChangesNothing) {
    struct Case {
        const char* how;
        std::function<void(Driver&, win::HWND)> leave;
    };
    // The button, the key and closing the window must all take the same way out.
    const Case cases[] = {
        {"Cancel", [](Driver& d, win::HWND w) { ClickItem(d, w, win::IDCANCEL); }},
        {"Escape", [](Driver& d, win::HWND) { Key(d, "Escape"); }},
        {"Alt+F4", [](Driver& d, win::HWND) { Key(d, "Alt+F4"); }},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a case that did store something cannot spoil the next.
        Settings.CurrentDescription = "Kept";
        Settings.CurrentAddress = "kept.test";
        Settings.CurrentPort = 7070;
        const int result = open([&](Driver& d, win::HWND dialog) {
            SetText(d, Item(d, dialog, kNewGopherDescriptionField), "Other");
            SetText(d, Item(d, dialog, kNewGopherAddressField), "other.test");
            SetText(d, Item(d, dialog, kNewGopherPortField), "71");
            c.leave(d, dialog);
        });
        // 2 is IDCANCEL, whichever way the dialog was left.
        EXPECT_EQ(result, 2) << c.how;
        EXPECT_EQ(Settings.CurrentDescription.view(), "Kept") << c.how;
        EXPECT_EQ(Settings.CurrentAddress.view(), "kept.test") << c.how;
        EXPECT_EQ(Settings.CurrentPort, 7070) << c.how;
    }
}

TEST_F(NewGopherDialogTest, ConnectLeavesTheSettingsFileAsItWas) {
    const std::filesystem::path directory = std::filesystem::path(configDir_) / "tunnelix";
    std::filesystem::create_directories(directory);
    const std::string before =
        "[Defaults]\nServerDescription=Default server\nServerAddress=default.test\n"
        "ServerPort=70\nConnect=FALSE\n";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the dialog opens. Binary mode keeps the line ends as they are for the comparison below.
    std::ofstream(directory / "tunnelix.ini", std::ios::binary) << before;

    ASSERT_EQ(connect({"Elsewhere", "elsewhere.test", "7070"}), 1);

    std::ostringstream after;
    after << std::ifstream(directory / "tunnelix.ini", std::ios::binary).rdbuf();
    EXPECT_EQ(after.str(), before);
    // Counting the files catches a save that went to another name in the directory while the
    // settings file itself stayed the same.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory))
        ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(Settings.ServerAddress.view(), "default.test");
    EXPECT_EQ(Settings.ServerPort, 70);
}

// The texts of the message box's controls, one after the other.
std::string MessageBoxText(Driver& d, win::HWND box) {
    return d
        .query([box] {
            std::string text;
            for (win::HWND child = win::GetWindow(box, win::GW_CHILD); child;
                 child = win::GetWindow(child, win::GW_HWNDNEXT)) {
                // GetWindowText cuts a longer text to 511 characters and the terminator.
                char buffer[512];
                win::GetWindowText(child, buffer, sizeof buffer);
                text += buffer;
                // The bar keeps the texts apart, so a search cannot match across the end of one
                // control and the start of the next.
                text += '|';
            }
            return text;
        })
        .value_or("");
}

// Looks again until a visible window has the caption; when the wait runs out the last search has
// found nothing and null is returned.
win::HWND WaitForWindow(Driver& d, const char* caption) {
    win::HWND found = nullptr;
    d.waitUntil([&] { return (found = win::automation::FindVisibleWindowByCaption(caption)); },
                5000);
    return found;
}

TEST_F(NewGopherDialogTest, APastedUrlGivesHostPortTypeAndSelector) {
    Settings.CurrentAddress = "old.test";
    // The 0 after the host is the item type and the rest the selector, with %20 decoded to a
    // blank. The address is selected on opening, so the paste replaces old.test.
    host_.setClipboardText("gopher://127.0.0.1:7070/0/read%20me.txt");
    const int result = open([](Driver& d, win::HWND dialog) {
        Key(d, "Ctrl+V");
        SetText(d, Item(d, dialog, kNewGopherPortField), "99");
        ClickItem(d, dialog, win::IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Settings.CurrentAddress.view(), "127.0.0.1");
    EXPECT_EQ(Settings.CurrentPort, 7070) << "the URL's port, not the field's";
    EXPECT_EQ(Settings.CurrentType, '0');
    EXPECT_EQ(Settings.CurrentSelector.view(), "/read me.txt");
    // No description was given, so the host stands in for it, not the whole URL.
    EXPECT_EQ(Settings.CurrentDescription.view(), "127.0.0.1");
    // Reopening shows the host alone: the URL has been taken apart and is not kept as the address.
    EXPECT_EQ(shown().address, "127.0.0.1");
}

TEST_F(NewGopherDialogTest, AUrlKeepsAGivenDescriptionAndAPlainAddressAsksForTheTopMenu) {
    // A type 7 URL that brings its search words after %09 is stored as type 1: the words are
    // already in the selector behind a tab, so there is nothing left to ask for. The URL names no
    // port, which gives 70, whereas the empty port field alone would give 0.
    ASSERT_EQ(connect({"Search", "gopher://h.test/7/find%09two%20words", ""}), 1);
    EXPECT_EQ(Settings.CurrentDescription.view(), "Search");
    EXPECT_EQ(Settings.CurrentType, '1');
    EXPECT_EQ(Settings.CurrentSelector.view(), "/find\ttwo words");
    EXPECT_EQ(Settings.CurrentPort, 70);

    // Follows the URL on purpose: a plain address must clear the selector the search left behind.
    ASSERT_EQ(connect({"", "plain.test", "71"}), 1);
    EXPECT_EQ(Settings.CurrentAddress.view(), "plain.test");
    EXPECT_EQ(Settings.CurrentPort, 71);
    EXPECT_EQ(Settings.CurrentType, '1');
    EXPECT_EQ(Settings.CurrentSelector.view(), "");
}

TEST_F(NewGopherDialogTest, ARefusedUrlSaysWhyAndKeepsTheDialogOpen) {
    struct Case {
        const char* name;
        std::string pasted;
        const char* mentions;
    };
    // Each URL breaks one rule, and the message must name it. 70000 is above the highest port,
    // 65535; %0D%0A would end the request line inside the selector; the last URL is 18 + 80 = 98
    // characters long where the field holds 79.
    const Case cases[] = {
        {"Ipv6", "gopher://[::1]/", "IPv6"},
        {"PortOutOfRange", "gopher://h.test:70000/", "port"},
        {"LineBreakInTheSelector", "gopher://h.test/0a%0D%0Ab", "line break"},
        {"LongerThanTheField", "gopher://h.test/0/" + std::string(80, 's'), "79 characters"},
    };
    for (const Case& c : cases) {
        Settings.CurrentAddress = "kept.test";
        Settings.CurrentPort = 7070;
        host_.setClipboardText(c.pasted);
        std::string message;
        bool stillOpen = false;
        bool focusInAddress = false;
        const int result = open([&](Driver& d, win::HWND dialog) {
            Key(d, "Ctrl+V");
            ClickItem(d, dialog, win::IDOK);
            win::HWND box = WaitForWindow(d, "Gopher URL");
            message = box ? MessageBoxText(d, box) : "";
            // Enter answers the message box. The dialog is looked at after that and before Escape,
            // since only then does it show whether the refusal left it open.
            Key(d, "Enter");
            stillOpen = DialogOpen(d, kNewGopherDialog);
            focusInAddress = Focus(d) == Item(d, dialog, kNewGopherAddressField);
            Key(d, "Escape");
        });
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.name << ": " << message;
        EXPECT_TRUE(stillOpen) << c.name;
        EXPECT_TRUE(focusInAddress) << c.name;
        // The result comes from the closing Escape; a 1 would mean that the refused URL had been
        // accepted.
        EXPECT_EQ(result, 2) << c.name;
        EXPECT_EQ(Settings.CurrentAddress.view(), "kept.test") << c.name;
        EXPECT_EQ(Settings.CurrentPort, 7070) << c.name;
    }
}

TEST_F(NewGopherDialogTest, EachLabelsMnemonicReachesItsFieldAndTabKeepsItsCycle) {
    std::vector<int> mnemonicTargets;
    std::vector<int> tabCycle;
    open([&](Driver& d, win::HWND dialog) {
        // The control with the focus, or -1 when the query gives no answer, which matches none of
        // the expected fields.
        auto focusId = [&] {
            return d.query([] { return win::GetDlgCtrlID(win::GetFocus()); }).value_or(-1);
        };
        for (const char* chord : {"Alt+D", "Alt+A", "Alt+P"}) {
            Key(d, chord);
            mnemonicTargets.push_back(focusId());
        }
        // Alt+A again would go on to "C&ancel", which shares its letter.
        Key(d, "Alt+D");
        // The cycle has five stops, so starting from the description the fifth Tab must come back
        // to it. The help icon is not one of them.
        for (int i = 0; i < 5; ++i) {
            Key(d, "Tab");
            tabCycle.push_back(focusId());
        }
        ClickItem(d, dialog, win::IDCANCEL);
    });
    EXPECT_EQ(mnemonicTargets, (std::vector<int>{kNewGopherDescriptionField, kNewGopherAddressField,
                                                 kNewGopherPortField}));
    EXPECT_EQ(tabCycle, (std::vector<int>{kNewGopherAddressField, kNewGopherPortField, win::IDOK,
                                          win::IDCANCEL, kNewGopherDescriptionField}));
}

TEST_F(NewGopherDialogTest, TheHelpIconOpensTheNewGopherTopic) {
    std::string caption;
    const int result = open([&](Driver& d, win::HWND dialog) {
        // The icon is found by asking the dialog for its rectangle, so the test follows it when
        // the layout changes. The click goes eight units in from its top left corner, converted to
        // screen coordinates.
        const ControlPlace place =
            d.query([&] { return ControlRect(dialog, kHelpButtonId); }).value_or(ControlPlace{});
        const win::POINT icon = ScreenPoint(d, dialog, place.x + 8, place.y + 8);
        d.click(icon.x, icon.y);
        caption = HelpCaption(d);
        // Help is closed before Cancel is clicked, so that its window is not left open after the
        // test.
        CloseHelp(d);
        ClickItem(d, dialog, win::IDCANCEL);
    });
    EXPECT_EQ(caption, "Tunnelix Help - New Gopher dialog");
    // Opening help must not end the dialog: the 2 comes from the Cancel click after it.
    EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace appdialogs::testing
