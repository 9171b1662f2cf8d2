// The Save and Open dialogs worked through the automation driver as a user
// would: walking directories, filtering, typing names, the prompts, Help,
// Cancel and the records they hand back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/automation/screenshot.h"
#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "tests/platform/automation/modal_beside_script.h"
#include "tests/platform/commdlg/file_dialog_harness.h"

namespace win::commdlg::testing {
namespace {

using Strings = std::vector<std::string>;

// A place wider than its box shows as ".../tail"; the temporary root's
// random name decides whether a place fits.
bool ShowsPlace(const std::string& shown, const std::string& place) {
    // Dropping three characters keeps the slash, so the tail must start at a directory boundary:
    // ".../b/c" matches "/a/b/c" through "/b/c", while ".../b/c" does not match "/a/xb/c".
    return shown == place || (shown.starts_with(".../") && place.ends_with(shown.substr(3)));
}

// Label and pattern alternate, each ending in a NUL, and the literal's own NUL closes the list.
// nFilterIndex counts pairs from 1, so 2 is "*.txt" and 3 is "*.gif".
constexpr char kTextFilters[] =
    "(specified)\0*.*\0notepad (*.TXT)\0*.txt\0lview31 (*.GIF)\0*.gif\0";
constexpr DWORD kSaveFlags = OFN_SHOWHELP | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

class SaveDialogTest : public FileDialogTest {
  protected:
    // The base SetUp has to run first, because MakeFile and MakeDirectory build their paths on
    // root_. Along with the Downloads directory made there, the root then holds three directories,
    // three plain files and one dot file; the list positions used in the tests depend on exactly
    // this set.
    void SetUp() override {
        FileDialogTest::SetUp();
        for (const char* name : {"notes.txt", "Picture.GIF", "zebra.txt", ".hidden.txt"})
            MakeFile(name);
        MakeFile("docs/inner.txt");
        MakeFile("docs/drawing.gif");
        MakeDirectory("v1.2");
    }
};

TEST_F(SaveDialogTest, OpensWithTheSuggestedNameTheFilesTheDirectoriesAndTheFilters) {
    OPENFILENAME ofn = Record("Read_Me.now", kTextFilters, kSaveFlags);
    // Filter 2 is "*.txt", although the suggested name ends in ".now": the list follows the
    // filter, not the name.
    ofn.nFilterIndex = 2;
    RECT dialogRect{};
    RECT ownerRect{};
    const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, dialog), "Save As");
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), "Read_Me.now");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), root_);
        EXPECT_EQ(Text(d, Item(d, dialog, stc2)), "Save File as &Type:");
        // Picture.GIF fails the pattern. The dot file matches it but stays out, since a pattern
        // must itself begin with a dot to show such files.
        EXPECT_EQ(Entries(d, dialog, lst1), (Strings{"notes.txt", "zebra.txt"}));
        // The order ignores case: "docs" comes before "Downloads" because c sorts before w, while
        // a plain byte order would put the capital D first.
        EXPECT_EQ(Entries(d, dialog, lst2), (Strings{"[..]", "[docs]", "[Downloads]", "[v1.2]"}));
        EXPECT_EQ(Entries(d, dialog, cmb1),
                  (Strings{"(specified)", "notepad (*.TXT)", "lview31 (*.GIF)"}));
        EXPECT_EQ(Text(d, Item(d, dialog, cmb1)), "notepad (*.TXT)");
        EXPECT_EQ(Text(d, Item(d, dialog, cmb2)), root_);
        // OFN_SHOWHELP brings up the Help button and OFN_HIDEREADONLY removes the read-only box,
        // both from kSaveFlags.
        EXPECT_TRUE(IsVisible(d, Item(d, dialog, pshHelp)));
        EXPECT_FALSE(IsVisible(d, Item(d, dialog, chx1)));
        EXPECT_EQ(FocusId(d), edt1);
        // The rectangles are read while the dialog is still open and compared after it has closed.
        dialogRect = ScreenRect(d, dialog);
        ownerRect = ScreenRect(d, owner_);
        Key(d, "Escape");
    });
    EXPECT_FALSE(result);
    // Cancelling also returns FALSE; an extended error of 0 is what tells it from a failure.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(buffer_, "Read_Me.now");
    // Compares the centres of dialog and owner. Halving integers can lose half a pixel on either
    // side, hence the tolerance of 1.
    EXPECT_NEAR((dialogRect.left + dialogRect.right) / 2, (ownerRect.left + ownerRect.right) / 2,
                1);
    EXPECT_NEAR((dialogRect.top + dialogRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2,
                1);
}

TEST_F(SaveDialogTest, WalksIntoADirectoryAndBackAndSavesThere) {
    OPENFILENAME ofn = Record("kept.txt", kTextFilters, kSaveFlags);
    ofn.nFilterIndex = 2;
    const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        // Entry 0 is [..], so [docs] is entry 1.
        DoubleClickEntry(d, dialog, lst2, 1);  // [docs]
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), Path("docs"));
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{"inner.txt"});
        EXPECT_EQ(Entries(d, dialog, lst2), Strings{"[..]"});
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), "kept.txt") << "walking keeps the name";
        // Enter on the directory list opens the selected entry: [..].
        d.run([&] {
            SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, lst2)),
                        TRUE);
        });
        // The walk leaves the list without a selection, so Down is needed to select its only entry
        // before Enter can open it.
        Key(d, "Down");
        Key(d, "Enter");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), root_);
        // Back in the root the list is as it was at the start, so entry 1 is [docs] again.
        DoubleClickEntry(d, dialog, lst2, 1);
        EnterName(d, dialog, "letter.txt");
    });
    EXPECT_TRUE(result);
    const std::string expected = Path("docs/letter.txt");
    EXPECT_EQ(std::string(buffer_), expected);
    // Offsets count from the start of the full path: "letter.txt" is its last 10 characters and
    // "txt" its last 3, so the extension offset points past the dot.
    EXPECT_EQ(ofn.nFileOffset, expected.size() - 10);
    EXPECT_EQ(ofn.nFileExtension, expected.size() - 3);
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_FALSE(ofn.Flags & OFN_EXTENSIONDIFFERENT) << "no default extension to differ from";
}

TEST_F(SaveDialogTest, TheTypeListFiltersTheFilesAndComesBackAsTheFilterIndex) {
    // The name field starts with a pattern instead of a name, which is what lets it change along
    // with the type list below.
    OPENFILENAME ofn = Record("*.txt", kTextFilters, kSaveFlags);
    ofn.nFilterIndex = 2;
    const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        // T is the mnemonic of the label "Save File as &Type:"; a label cannot take the focus, so
        // it passes to the type list.
        Key(d, "Alt+T");
        EXPECT_EQ(FocusId(d), cmb1);
        Key(d, "Down");
        EXPECT_EQ(Text(d, Item(d, dialog, cmb1)), "lview31 (*.GIF)");
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{"Picture.GIF"});
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), "*.gif") << "a pattern in the field follows";
        // Two steps up go from filter 3 to filter 1, "*.*", which shows all the plain files but
        // still not the dot file. Two steps down return to "*.gif".
        Key(d, "Up");
        Key(d, "Up");
        EXPECT_EQ(Entries(d, dialog, lst1), (Strings{"notes.txt", "Picture.GIF", "zebra.txt"}));
        Key(d, "Down");
        Key(d, "Down");
        // Picture.GIF already exists, so choosing it raises the overwrite prompt, and the dialog
        // closes only after Yes.
        DoubleClickEntry(d, dialog, lst1, 0);
        const HWND prompt = WaitForMessageBox(d, dialog);
        ASSERT_NE(prompt, nullptr);
        Key(d, "Alt+Y");
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(buffer_), Path("Picture.GIF"));
    EXPECT_EQ(ofn.nFilterIndex, 3u);
}

TEST_F(SaveDialogTest, TypingADirectoryOrAPatternChangesDirectoryOrFilter) {
    OPENFILENAME ofn = Record("name.txt", kTextFilters, kSaveFlags);
    RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        // A typed directory is entered rather than saved to, and the field then goes back to the
        // earlier name.
        EnterName(d, dialog, "docs");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), Path("docs"));
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), "name.txt");
        // A typed pattern works as a filter in the current directory and, unlike a directory,
        // stays in the field.
        EnterName(d, dialog, "*.gif");
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{"drawing.gif"});
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), "*.gif");
        // Directory and pattern in one entry: the dialog leaves docs for the root and lists
        // "*.txt" there.
        EnterName(d, dialog, "../*.txt");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), root_);
        EXPECT_EQ(Entries(d, dialog, lst1), (Strings{"notes.txt", "zebra.txt"}));
        // The leading dot in the pattern is what brings the hidden file into the list.
        EnterName(d, dialog, ".*");
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{".hidden.txt"});
        // "~" stands for HOME, which the fixture points at root_.
        EnterName(d, dialog, "~/Downloads");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), Path("Downloads"));
        // The places box may be too narrow for the whole path, so the shortened form is accepted
        // too.
        EXPECT_PRED2(ShowsPlace, Text(d, Item(d, dialog, cmb2)), Path("Downloads"));
        EnterName(d, dialog, "..");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), root_);
        Key(d, "Escape");
    });
}

// The extension is looked for in the last path component only. "v1.2/notes" gets ".txt" despite
// the dot in its directory, while "final." counts as having an extension, an empty one, so nothing
// is added and the flag reports a difference from "txt". "report.md" keeps its own extension and
// is flagged as well.
TEST_F(SaveDialogTest, TheDefaultExtensionIsAddedToANameWithoutOne) {
    struct Case {
        const char* typed;
        std::string expected;
        bool different;
    };
    const Case cases[] = {
        {"report", Path("report.txt"), false},
        {"report.md", Path("report.md"), true},
        {"v1.2/notes", Path("v1.2/notes.txt"), false},
        {"final.", Path("final."), true},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that a flag set by one run cannot carry over into the
        // next. The dialog only returns a path and creates no file, so no case meets an overwrite
        // prompt.
        OPENFILENAME ofn = Record("", kTextFilters, kSaveFlags);
        ofn.lpstrDefExt = "txt";
        const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
            HWND dialog = WaitForFileDialog(d);
            ASSERT_NE(dialog, nullptr);
            EnterName(d, dialog, c.typed);
        });
        EXPECT_TRUE(result) << c.typed;
        EXPECT_EQ(std::string(buffer_), c.expected) << c.typed;
        EXPECT_EQ((ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.different) << c.typed;
    }
}

TEST_F(SaveDialogTest, TheOverwritePromptAnsweredNoStaysAndYesReplaces) {
    OPENFILENAME ofn = Record("notes.txt", kTextFilters, kSaveFlags);
    std::string question;
    bool stayedAfterNo = false;
    const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        // The suggested name is an existing file, so Enter alone is enough to raise the prompt.
        Key(d, "Enter");
        HWND prompt = WaitForMessageBox(d, dialog);
        ASSERT_NE(prompt, nullptr);
        question =
            d.query([&] {
                 // Looks through the box's child windows for the one whose text contains "exists",
                 // so the test does not depend on that control's id. If none matches, the empty
                 // string fails the comparison after the run.
                 for (HWND c = GetWindow(prompt, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                     if (automation::WindowText(c).find("exists") != std::string::npos)
                         return automation::WindowText(c);
                 }
                 return std::string();
             }).value_or("");
        Key(d, "Alt+N");
        // No must close the prompt alone, leaving the dialog open with the focus back in the name
        // field.
        stayedAfterNo = IsVisible(d, dialog) && !IsVisible(d, prompt);
        EXPECT_EQ(FocusId(d), edt1);
        // The question comes up again on a second attempt: an earlier No is not remembered. The
        // new prompt is a different window, so it is waited for afresh.
        Key(d, "Enter");
        prompt = WaitForMessageBox(d, dialog);
        ASSERT_NE(prompt, nullptr);
        Key(d, "Alt+Y");
    });
    EXPECT_EQ(question, Path("notes.txt") + " already exists. Do you want to replace it?");
    EXPECT_TRUE(stayedAfterNo);
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(buffer_), Path("notes.txt"));
}

// Cancel by button and by Escape must act alike. The typed name is dropped, and the buffer and
// filter index keep the caller's values.
TEST_F(SaveDialogTest, CancelLeavesTheRecordAlone) {
    for (const bool byButton : {true, false}) {
        OPENFILENAME ofn = Record("draft.txt", kTextFilters, kSaveFlags);
        ofn.nFilterIndex = 3;
        const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
            HWND dialog = WaitForFileDialog(d);
            ASSERT_NE(dialog, nullptr);
            // No focus step is needed: the dialog opens with the focus in the name field.
            d.type("other.txt");
            if (byButton)
                ClickItem(d, dialog, IDCANCEL);
            else
                Key(d, "Escape");
        });
        EXPECT_FALSE(result);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_STREQ(buffer_, "draft.txt");
        EXPECT_EQ(ofn.nFilterIndex, 3u);
    }
}

TEST_F(SaveDialogTest, HelpSendsTheRegisteredMessageToTheOwner) {
    OPENFILENAME ofn = Record("x.txt", kTextFilters, kSaveFlags);
    HWND seenDialog = nullptr;
    RunSave(ofn, [&](automation::Driver& d) {
        seenDialog = WaitForFileDialog(d);
        ASSERT_NE(seenDialog, nullptr);
        // Asks for help twice, by click and by Alt+H. The dialog stays open both times, which
        // gives the two requests counted below.
        ClickItem(d, seenDialog, pshHelp);
        Key(d, "Alt+H");
        Key(d, "Escape");
    });
    ASSERT_EQ(helpRequests.size(), 2u);
    EXPECT_EQ(helpRequests[0].dialog, seenDialog);
    // The message's lParam is the address of the caller's own record, so an owner can tell which
    // call is asking for help.
    EXPECT_EQ(helpRequests[0].record, reinterpret_cast<LPARAM>(&ofn));

    // Without OFN_SHOWHELP the button is hidden, and the count below must stay at 2.
    ofn = Record("x.txt", kTextFilters, OFN_HIDEREADONLY);
    RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(IsVisible(d, Item(d, dialog, pshHelp)));
        Key(d, "Escape");
    });
    EXPECT_EQ(helpRequests.size(), 2u);
}

// The full path needs more room than the 16 bytes given. The call fails with FNERR_BUFFERTOOSMALL
// and leaves the caller's text whole instead of returning part of a path.
TEST_F(SaveDialogTest, APathLongerThanTheBufferIsRefusedNotCut) {
    char small[16] = "a.txt";
    OPENFILENAME ofn = Record("", kTextFilters, kSaveFlags);
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        Key(d, "Enter");
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(small, "a.txt");

    // Exactly the path and its NUL fit.
    const std::string path = Path("a.txt");
    // One byte beyond the path's length, for the NUL, is the smallest size that must succeed; the
    // check would be off by one if this call failed.
    std::vector<char> exact(path.size() + 1);
    std::snprintf(exact.data(), exact.size(), "a.txt");
    ofn.lpstrFile = exact.data();
    ofn.nMaxFile = static_cast<DWORD>(exact.size());
    EXPECT_TRUE(RunSave(ofn, [&](automation::Driver& d) {
        ASSERT_NE(WaitForFileDialog(d), nullptr);
        Key(d, "Enter");
    }));
    EXPECT_EQ(std::string(exact.data()), path);
}

TEST_F(SaveDialogTest, AMissingDirectoryIsReportedAndTheDialogStays) {
    // kSaveFlags does not include OFN_PATHMUSTEXIST, yet a missing directory is still reported.
    OPENFILENAME ofn = Record("", kTextFilters, kSaveFlags);
    const BOOL result = RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EnterName(d, dialog, "nowhere/file.txt");
        HWND message = WaitForMessageBox(d, dialog);
        ASSERT_NE(message, nullptr);
        // Enter goes to the message box and closes it. The dialog must survive that and accept a
        // good name next.
        Key(d, "Enter");
        EXPECT_TRUE(IsVisible(d, dialog));
        EnterName(d, dialog, "fine.txt");
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(buffer_), Path("fine.txt"));
}

TEST_F(SaveDialogTest, TabVisitsTheControlsInTheirOrder) {
    OPENFILENAME ofn = Record("x.txt", kTextFilters, kSaveFlags);
    std::vector<int> visited;
    RunSave(ofn, [&](automation::Driver& d) {
        ASSERT_NE(WaitForFileDialog(d), nullptr);
        // The focus is recorded before each Tab, so the first entry is where the dialog starts.
        // Eight rounds cover the eight expected controls; the hidden read-only box is not among
        // them. FocusId reports a combo box even when its inner edit has the focus.
        for (int i = 0; i < 8; ++i) {
            visited.push_back(FocusId(d));
            Key(d, "Tab");
        }
        Key(d, "Escape");
    });
    EXPECT_EQ(visited, (std::vector<int>{edt1, lst1, cmb1, lst2, cmb2, IDOK, IDCANCEL, pshHelp}));
}

TEST_F(SaveDialogTest, APlaceTakesTheDialogThere) {
    OPENFILENAME ofn = Record("x.txt", kTextFilters, kSaveFlags);
    RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        const Strings places = Entries(d, dialog, cmb2);
        // Home and starting directory are both root_ here, and it is listed once. Downloads comes
        // from XDG_DOWNLOAD_DIR.
        const Strings expected = {root_, Path("Downloads"), "/"};
        // Must be an ASSERT: the loop below indexes expected by the size of places.
        ASSERT_EQ(places.size(), expected.size());
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_PRED2(ShowsPlace, places[i], expected[i]);
        // Alt+P moves to the places list, and End picks its last entry, "/".
        Key(d, "Alt+P");
        Key(d, "End");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), "/");
        const Strings directories = Entries(d, dialog, lst2);
        ASSERT_FALSE(directories.empty());
        EXPECT_NE(directories.front(), "[..]") << "nothing above the root";
        Key(d, "Escape");
    });
}

TEST_F(SaveDialogTest, ADirectoryTooWideToShowLosesItsFrontNotItsEndAlsoInPlaces) {
    const std::string deep = "a-rather-long-directory-name/another-long-directory-name/the-end";
    MakeDirectory(deep);
    OPENFILENAME ofn = Record("", kTextFilters, kSaveFlags);
    // The record keeps only a pointer, so start has to live until the dialog has closed.
    const std::string start = Path(deep);
    ofn.lpstrInitialDir = start.c_str();
    std::string shown;
    Strings places;
    RunSave(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        shown = Text(d, Item(d, dialog, stc1));
        places = Entries(d, dialog, cmb2);
        Key(d, "Alt+P");
        // Home, Down, Down reaches entry 2, the starting directory, which follows home and
        // Downloads. The displayed directory must not change, which shows that the shortened entry
        // still leads to the full path.
        Key(d, "Home");
        Key(d, "Down");
        Key(d, "Down");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), shown) << "the place is the whole path";
        Key(d, "Escape");
    });
    // Both the directory label and the place entry must drop leading directories, keep the last
    // one and come out shorter than the real path.
    for (const std::string& text : {shown, places.at(2)}) {
        EXPECT_TRUE(text.starts_with(".../")) << text;
        EXPECT_TRUE(text.ends_with("/the-end")) << text;
        EXPECT_LT(text.size(), start.size());
    }
}

// These calls run without a script, so each must fail before a dialog opens; an open one would
// have nobody to close it. A wrong lStructSize and a missing file buffer each give an error code
// of their own, and a null record simply returns FALSE.
TEST_F(SaveDialogTest, RecordsTheDialogCannotUseAreRefused) {
    OPENFILENAME ofn = Record("x.txt");
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    ofn = Record("x.txt");
    ofn.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    EXPECT_FALSE(GetSaveFileName(nullptr));
}

// Adds no files of its own: each test starts from a root holding only Downloads and makes what it
// needs, which fixes the list positions it uses.
class OpenDialogTest : public FileDialogTest {};

constexpr char kProgramFilters[] = "Programs (*.EXE)\0*.exe\0All Files (*.*)\0*.*\0";

TEST_F(OpenDialogTest, StartsFromAPatternAndNeedsAnExistingFile) {
    MakeFile("tools/view.exe");
    MakeFile("tools/readme");
    MakeFile("Ünïcode ✓.exe");
    // Record leaves the filter index at 1, so "*.exe" applies from the start.
    OPENFILENAME ofn = Record("*.exe", kProgramFilters, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    ofn.lpstrTitle = "Browser";
    const BOOL result = RunOpen(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, dialog), "Browser");
        EXPECT_EQ(Text(d, Item(d, dialog, stc2)), "List Files of &Type:");
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), "*.exe");
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{"Ünïcode ✓.exe"});
        // OFN_FILEMUSTEXIST turns a missing name into a message box, and the dialog carries on
        // after it.
        EnterName(d, dialog, "missing.exe");
        HWND message = WaitForMessageBox(d, dialog);
        ASSERT_NE(message, nullptr);
        Key(d, "Enter");
        EnterName(d, dialog, "tools");
        // The filter survives the change of directory, so "readme" stays out of the list.
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{"view.exe"});
        // Opening an existing file closes the dialog at once, with no prompt as there is when
        // saving.
        DoubleClickEntry(d, dialog, lst1, 0);
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(buffer_), Path("tools/view.exe"));
    // The offset equals the length of everything up to and including the last slash, so it points
    // at "view.exe".
    EXPECT_EQ(ofn.nFileOffset, Path("tools/").size());
}

TEST_F(OpenDialogTest, AChosenPathIsWhereTheNextOneStarts) {
    MakeFile("apps/notepad.exe");
    OPENFILENAME ofn = Record(Path("apps/notepad.exe").c_str(), kProgramFilters, OFN_HIDEREADONLY);
    // A directory given in the file buffer wins over lpstrInitialDir: the dialog starts in apps,
    // not in "/", and the field shows the bare file name.
    ofn.lpstrInitialDir = "/";
    char title[32] = {};
    // Receives the name without its directory, while buffer_ receives the full path.
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    const BOOL result = RunOpen(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, dialog), "Open");
        EXPECT_EQ(Text(d, Item(d, dialog, stc1)), Path("apps"));
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), "notepad.exe");
        EXPECT_TRUE(IsVisible(d, Item(d, dialog, lst1)));
        Key(d, "Enter");
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(buffer_), Path("apps/notepad.exe"));
    EXPECT_STREQ(title, "notepad.exe");
}

TEST_F(OpenDialogTest, TheReadOnlyBoxComesBackInTheFlags) {
    MakeFile("doc.txt");
    // OFN_READONLY ticks the box at the start, and leaving out OFN_HIDEREADONLY keeps it visible.
    // One click clears it, so the flag must be gone on return.
    OPENFILENAME ofn = Record("doc.txt", kProgramFilters, OFN_READONLY);
    const BOOL result = RunOpen(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(IsVisible(d, Item(d, dialog, chx1)));
        ClickItem(d, dialog, chx1);
        ClickItem(d, dialog, IDOK);
    });
    EXPECT_TRUE(result);
    EXPECT_FALSE(ofn.Flags & OFN_READONLY);
}

TEST_F(OpenDialogTest, AMissingFileIsRefusedWithItsPathAndTheFilterIndexComesBack) {
    MakeFile("notes/a.txt");
    MakeFile("notes/b.exe");
    OPENFILENAME ofn = Record("", kProgramFilters, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL result = RunOpen(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        // Entry 0 is [..], 1 is [Downloads] and 2 is [notes].
        EXPECT_TRUE(DoubleClickEntry(d, dialog, lst2, 2)) << "[notes]";
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{"b.exe"});
        d.run([&] {
            HWND types = GetDlgItem(dialog, cmb1);
            // Moves the focus to the type list by handle, so the Down key below changes the filter
            // from 1 to 2.
            SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(types), TRUE);
        });
        Key(d, "Down");
        EXPECT_EQ(Entries(d, dialog, lst1), (Strings{"a.txt", "b.exe"}));
        // The name is resolved against the directory walked to, so the message must give the path
        // under notes.
        EnterName(d, dialog, "gone.txt");
        HWND message = WaitForMessageBox(d, dialog);
        ASSERT_NE(message, nullptr);
        const std::string said =
            d.query([&] {
                 for (HWND c = GetWindow(message, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                     if (automation::WindowText(c).find("not found") != std::string::npos)
                         return automation::WindowText(c);
                 }
                 return std::string();
             }).value_or("");
        EXPECT_EQ(said, Path("notes/gone.txt") +
                            "\nFile not found.\nPlease verify the correct filename was given.");
        Key(d, "Enter");
        EnterName(d, dialog, "a.txt");
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(buffer_), Path("notes/a.txt"));
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

// Runs ChooseDirectory with the same fixture and helpers. Its window comes from the same dialog
// template, so WaitForFileDialog finds it too.
class DirectoryChooserTest : public FileDialogTest {
  protected:
    BOOL RunChooser(OPENFILENAME& ofn, automation::Driver::ScriptBody script) {
        // The 2 allows for a message box over the dialog, as in RunSave; the constant used there
        // is local to its own source file.
        return automation::testing::RunModalBeside(
            host_, [&] { return ChooseDirectory(&ofn); }, std::move(script), 2);
    }
};

TEST_F(DirectoryChooserTest, WalkingFollowsTheNameFieldAndOkHandsBackTheDirectory) {
    MakeFile("music/song.mp3");
    MakeDirectory("music/live");
    // With an empty buffer the chooser starts in lpstrInitialDir, which Record sets to root_, and
    // the name field shows that directory instead of staying empty.
    OPENFILENAME ofn = Record("");
    const BOOL result = RunChooser(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, dialog), "Choose Directory");
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), root_);
        EXPECT_TRUE(DoubleClickEntry(d, dialog, lst2, 2)) << "[music]";
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), Path("music"));
        EXPECT_EQ(Entries(d, dialog, lst1), Strings{"song.mp3"});
        // A failed query counts as enabled through value_or(true), so it fails the check instead
        // of passing unnoticed.
        EXPECT_FALSE(d.query([&] {
                          return IsWindowEnabled(GetDlgItem(dialog, lst1)) != FALSE;
                      }).value_or(true))
            << "files are shown, not chosen";
        // Names are taken relative to the current directory, here music. A directory that does not
        // exist raises a message and leaves the chooser open.
        EnterName(d, dialog, "nowhere");
        HWND message = WaitForMessageBox(d, dialog);
        ASSERT_NE(message, nullptr);
        Key(d, "Enter");
        // Here a typed directory is the answer and closes the dialog, whereas the Save dialog
        // would only walk into it.
        EnterName(d, dialog, "live");
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(buffer_), Path("music/live"));
}

TEST_F(DirectoryChooserTest, StartsInTheDirectoryGivenAndCancelLeavesTheBuffer) {
    MakeDirectory("downloads/old");
    // A directory in the buffer is the starting point, ahead of lpstrInitialDir. The list shows
    // its contents, [old], rather than the directory itself among its siblings.
    OPENFILENAME ofn = Record(Path("downloads").c_str());
    const BOOL result = RunChooser(ofn, [&](automation::Driver& d) {
        HWND dialog = WaitForFileDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, Item(d, dialog, edt1)), Path("downloads"));
        EXPECT_EQ(Entries(d, dialog, lst2), (Strings{"[..]", "[old]"}));
        Key(d, "Escape");
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::string(buffer_), Path("downloads"));
}

TEST_F(OpenDialogTest, Screenshot) {
    MakeFile("gophermap");
    MakeFile("readme.txt");
    MakeFile("tunnelix.exe");
    MakeDirectory("Documents");
    OPENFILENAME ofn = Record("*.exe", kProgramFilters, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    const std::string shot = Path("open-dialog.png");
    bool written = false;
    RunOpen(ofn, [&](automation::Driver& d) {
        ASSERT_NE(WaitForFileDialog(d), nullptr);
        // The picture has to be taken while the dialog is open, so it is written from inside the
        // script, before Escape.
        written = d.query([&] { return automation::WriteScreenshot(shot); }).value_or(false);
        Key(d, "Escape");
    });
    // Stops here if no picture was written, because copy_file would throw on a missing source.
    ASSERT_TRUE(written);
    // TearDown deletes the scratch tree along with the picture, so a copy outside it is the only
    // one that lasts. The target directory must already exist.
    if (const char* keep = std::getenv("TUNNELIX_SCREENSHOT_DIR"))
        std::filesystem::copy_file(shot, std::string(keep) + "/open-dialog.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(SaveDialogTest, Screenshot) {
    MakeFile("Ünïcode ✓ notes.txt");
    OPENFILENAME ofn = Record("Read_Me.now", kTextFilters, kSaveFlags);
    ofn.nFilterIndex = 2;
    const std::string shot = Path("save-dialog.png");
    bool written = false;
    RunSave(ofn, [&](automation::Driver& d) {
        ASSERT_NE(WaitForFileDialog(d), nullptr);
        written = d.query([&] { return automation::WriteScreenshot(shot); }).value_or(false);
        Key(d, "Escape");
    });
    ASSERT_TRUE(written);
    // A file may be written and still hold almost nothing, so its size is checked as well.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // TUNNELIX_SCREENSHOT_DIR keeps a copy for the documentation.
    if (const char* keep = std::getenv("TUNNELIX_SCREENSHOT_DIR"))
        std::filesystem::copy_file(shot, std::string(keep) + "/save-dialog.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace win::commdlg::testing
