// The file dialog's text helpers: patterns, completed paths, extensions,
// filter lists and directory listings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/commdlg/directory_listing.h"
#include "platform/commdlg/filter_list.h"
#include "platform/commdlg/name_pattern.h"
#include "platform/commdlg/path_text.h"
#include "platform/commdlg/places.h"
#include "tests/platform/files/temporary_directory.h"

namespace win::commdlg {
namespace {

TEST(NamePatternTest, WildcardsListsAndTheAnyExtensionRule) {
    struct Case {
        const char* name;
        const char* patterns;
        bool matches;
    };
    // Case is ignored, blanks around a pattern are dropped, and "?" stands for exactly one
    // character. "*.*" also matches a name without a dot, and "Read_Me.*" matches plain "Read_Me".
    // The long row of a's makes a matcher try many ways to share the letters among the stars
    // before it can say no. An empty pattern list matches nothing.
    const Case cases[] = {
        {"notes.txt", "*.txt", true},
        {"NOTES.TXT", "*.txt", true},
        {"notes.txt.bak", "*.txt", false},
        {"readme", "*.*", true},
        {"readme", "*.txt", false},
        {"a.b.c", "*.*", true},
        {"x.gif", "*.jpg;*.gif", true},
        {"x.gif", " *.jpg ; *.GIF ", true},
        {"x.png", "*.jpg;*.gif", false},
        {"data1.dat", "data?.dat", true},
        {"data12.dat", "data?.dat", false},
        {"Read_Me.now", "Read_Me.*", true},
        {"Read_Me", "Read_Me.*", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
        {"", "*", true},
        {"x", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPatterns(c.name, c.patterns), c.matches) << c.name << " ~ " << c.patterns;
    EXPECT_TRUE(IsPattern("*.txt"));
    EXPECT_TRUE(IsPattern("file?.dat"));
    EXPECT_FALSE(IsPattern("plain.txt"));
    // A pattern has to begin with a dot to ask for hidden files. "*.*" does not, although it
    // matches every other name.
    EXPECT_TRUE(PatternsShowHidden("*.txt;.*"));
    EXPECT_FALSE(PatternsShowHidden("*.*"));
}

TEST(PathTextTest, TypedTextIsCompletedAgainstTheCurrentDirectory) {
    // The "~" rows depend on HOME, so it is set to a known value. The change lasts for the whole
    // process, which is why the places test sets its own.
    setenv("HOME", "/home/someone", 1);
    struct Case {
        const char* typed;
        const char* expected;
    };
    // The result is worked out as text: "." and double slashes vanish, ".." removes one part and
    // stops at the root, and a trailing slash is dropped. "~" means the home directory only when
    // it stands alone or before a slash, so "~other" is an ordinary name.
    const Case cases[] = {
        {"file.txt", "/data/here/file.txt"},
        {"sub/file.txt", "/data/here/sub/file.txt"},
        {"../up.txt", "/data/up.txt"},
        {"./x//y/", "/data/here/x/y"},
        {"/abs/olute", "/abs/olute"},
        {"/../..", "/"},
        {"~", "/home/someone"},
        {"~/Downloads/a", "/home/someone/Downloads/a"},
        {"~other", "/data/here/~other"},
        {"..", "/data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompletePath(c.typed, "/data/here"), c.expected) << c.typed;
}

TEST(PathTextTest, TheExtensionComesFromTheFileNameOnly) {
    struct Case {
        const char* path;
        std::size_t nameOffset;
        std::size_t extensionOffset;
    };
    // Offsets count from the start of the path. In "/home/u/report.txt" the name starts at 8, and
    // "report." adds 7, so the extension starts at 15. Only the last dot of the file name counts,
    // and dots in directory names such as "v1.2" do not.
    const Case cases[] = {
        {"/home/u/report.txt", 8, 15},
        {"/home/u/archive.tar.gz", 8, 20},
        {"/home/u/.cache/readme", 15, 21},  // no extension: the end
        {"/home/u/v1.2/notes", 13, 18},
        {"/home/u/name.", 8, 0},  // ends with '.': 0
        {"/x", 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameOffset(c.path), c.nameOffset) << c.path;
        EXPECT_EQ(ExtensionOffset(c.path), c.extensionOffset) << c.path;
    }
    EXPECT_FALSE(HasExtension("/home/u/.cache/readme"));
    // A trailing dot counts as an extension here even though ExtensionOffset gives 0 for the same
    // path, so the two functions cannot be swapped for one another.
    EXPECT_TRUE(HasExtension("/home/u/name."));
    EXPECT_EQ(DirectoryOf("/home/u/file"), "/home/u");
    EXPECT_EQ(DirectoryOf("/file"), "/");
    EXPECT_EQ(FileNameOf("/home/u/file"), "file");
}

TEST(FilterListTest, PairsEndAtTheDoubleNul) {
    // The written "\0" at the end and the terminator the compiler adds together form the double
    // NUL that closes the list.
    const char filters[] = "(specified)\0*.*\0notepad (*.TXT)\0*.txt\0write (*.WRI)\0*.wri\0";
    const std::vector<FileFilter> list = ParseFilters(filters);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].description, "(specified)");
    EXPECT_EQ(list[0].pattern, "*.*");
    EXPECT_EQ(list[2].description, "write (*.WRI)");
    EXPECT_EQ(list[2].pattern, "*.wri");
    // A description with no pattern after it makes no pair and is dropped.
    EXPECT_EQ(ParseFilters("Lonely description\0").size(), 0u);
    EXPECT_EQ(ParseFilters("").size(), 0u);
    EXPECT_EQ(ParseFilters(nullptr).size(), 0u);
}

class DirectoryListingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = MakeTemporaryDirectory("tnxlist");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The stream is a temporary, so the file is closed when the statement ends and is on disk
    // before a listing reads it.
    void File(const std::string& name) { std::ofstream(dir_ + "/" + name) << name; }
    std::string dir_;
};

TEST_F(DirectoryListingTest, DirectoriesAndMatchingFilesSortedWithoutCase) {
    for (const char* name : {"beta.txt", "Alpha.TXT", "gamma.gif", ".hidden.txt", "Ünï ✓.txt"})
        File(name);
    for (const char* name : {"zeta", "Docs", ".config"})
        std::filesystem::create_directory(dir_ + "/" + name);
    // A link to a directory must be listed among the directories, not the files.
    std::filesystem::create_directory_symlink(dir_ + "/zeta", dir_ + "/link-to-dir");

    DirectoryContents contents = ReadDirectory(dir_, "*.txt");
    ASSERT_TRUE(contents.readable);
    EXPECT_EQ(contents.files, (std::vector<std::string>{"Alpha.TXT", "beta.txt", "Ünï ✓.txt"}));
    // The pattern filters files alone, so directories appear without matching "*.txt". Hidden
    // names are left out of both lists.
    EXPECT_EQ(contents.directories, (std::vector<std::string>{"Docs", "link-to-dir", "zeta"}));
    contents = ReadDirectory(dir_, ".*");
    EXPECT_EQ(contents.files, std::vector<std::string>{".hidden.txt"});
    EXPECT_FALSE(ReadDirectory(dir_ + "/missing", "*.*").readable);
}

TEST(PlacesTest, HomeDownloadsTheFirstDirectoryAndTheRoot) {
    const std::string home = MakeTemporaryDirectory("tnxplaces");
    ASSERT_FALSE(home.empty());
    std::filesystem::create_directories(home + "/Downloads");
    setenv("HOME", home.c_str(), 1);
    // An inherited setting could point the downloads place elsewhere, so it is removed and the
    // expected path depends on HOME alone.
    unsetenv("XDG_DOWNLOAD_DIR");
    const std::vector<std::string> places = FileDialogPlaces("/usr/share");
    EXPECT_EQ(places, (std::vector<std::string>{home, home + "/Downloads", "/usr/share", "/"}));
    // The starting directory equals the home directory here, so it is listed once and three places
    // remain.
    EXPECT_EQ(FileDialogPlaces(home).size(), 3u);
    // The home directory and the root hold this path too, but the deepest place wins.
    EXPECT_EQ(PlaceHolding(places, home + "/Downloads/sub"), 1);
    // "Downloadsx" shares the text of "Downloads" but is a different directory, so whole path
    // parts are compared and home is the answer.
    EXPECT_EQ(PlaceHolding(places, home + "/Downloadsx"), 0);
    EXPECT_EQ(PlaceHolding(places, "/etc"), 3);
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace win::commdlg
