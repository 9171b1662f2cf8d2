/*
 * Checks the path from an item's title to a file on disk. A base name and an extension hint are
 * cut from the title, PlanLocalFile weighs the hint against the associations of the item's type,
 * and DownloadPath or FreeVariant joins the parts. Associations and Row build the list the planner
 * reads, and FilterParts takes apart the filter string it returns. The order of the rows matters,
 * because it settles the filter numbers and the default extension.
 */
#include "gopher/local_file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gopher/program_label.h"

namespace {

// An association list with its head node, as the settings hold it.
class Associations {
  public:
    // Appends the rows in the order given, behind a head node that holds none of them. Each node
    // is a separate heap object, so the next pointers stay valid when the vector grows.
    Associations(std::initializer_list<Association> rows) {
        Association* last = &head_;
        for (const Association& row : rows) {
            nodes_.push_back(std::make_unique<Association>(row));
            last->next = nodes_.back().get();
            last = last->next;
        }
    }
    const Association* head() const { return &head_; }

  private:
    Association head_;
    std::vector<std::unique_ptr<Association>> nodes_;
};

Association Row(const char* extension, char type, const char* command, int execute = 1) {
    Association a;
    a.extension = extension;
    a.type = type;
    a.application = command;
    a.execute = execute;
    return a;
}

// Splits at each NUL and stops at an empty part, which ends the list. For the five bytes a, NUL,
// b, NUL, NUL, start goes 0, 2, 4 and rests on the last NUL, so start + 1 equals the size.
std::vector<std::string> FilterParts(const std::string& filters) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < filters.size() && filters[start] != '\0') {
        const std::size_t end = filters.find('\0', start);
        parts.push_back(filters.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start + 1, filters.size()) << "the filters end with two NULs";
    return parts;
}

// The base name stops at the first dot and has at most eight characters here; blanks, non-ASCII
// bytes and a leading dot become underscores. The hint is the first dot with up to three
// characters after it in lower case, so annual.report.txt gives .rep and not .txt. In
// Notes./etc/passwd those three are /et, and losing the slash leaves .et.
TEST(LocalFileName, BaseNameAndExtensionHint) {
    struct Case {
        const char* display;
        const char* base;
        const char* hint;
    } cases[] = {
        {"Read Me.Now", "Read_Me", ".now"},
        {"annual.report.txt", "annual", ".rep"},
        {"About this server", "About_th", ""},
        {".profile", "_profile", ".pro"},
        {"a.b", "a", ".b"},
        {"caf\xC3\xA9.GIF", "caf__", ".gif"},
        {"", "untitled", ""},
        {".", "_", "."},
        // A server's path characters never reach the file name.
        {"up../../x", "up", "."},
        {"Notes./etc/passwd", "Notes", ".et"},
        {"a.\\b\x01", "a", ".b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseName(c.display), c.base) << c.display;
        EXPECT_EQ(ExtensionHint(c.display), c.hint) << c.display;
    }
}

// Directory, arguments and extension are dropped and the case is kept. Slashes in the arguments
// must not count, or the feh command would be labelled x.
TEST(LocalFileName, ProgramLabelIsTheProgramsShortName) {
    struct Case {
        const char* command;
        const char* label;
    } cases[] = {
        {"wtnvt.exe -t vt100 %1", "wtnvt"},
        {"notepad.exe", "notepad"},
        {"C:\\WINDOWS\\WRITE.EXE", "WRITE"},
        {"/usr/bin/feh --scale /etc/x.conf", "feh"},
        {"xdg-open", "xdg-open"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramLabel(c.command), c.label) << c.command;
}

TEST(LocalFileName, NoAssociationGivesTheHintOrAFinalDot) {
    // The only row is of type 0, so it does not count for the type 9 items planned here.
    const Associations none{Row("TXT", '0', "notepad.exe")};
    LocalFilePlan plan = PlanLocalFile('9', "Read Me.Now", SaveMode::View, none.head());
    EXPECT_FALSE(plan.askUser);
    EXPECT_EQ(plan.filterIndex, 1);
    EXPECT_EQ(DownloadPath("/dl", plan.baseName, plan.defaultExtension), "/dl/Read_Me.now");

    plan = PlanLocalFile('9', "Archive", SaveMode::View, none.head());
    EXPECT_EQ(DownloadPath("/dl", plan.baseName, plan.defaultExtension), "/dl/Archive.");

    plan = PlanLocalFile('9', "", SaveMode::View, none.head());
    EXPECT_EQ(DownloadPath("/dl", plan.baseName, plan.defaultExtension), "/dl/untitled.")
        << "never the download directory itself";
    EXPECT_EQ(FilterParts(plan.filters), (std::vector<std::string>{"(specified)", "*.*"}));
}

TEST(LocalFileName, DirectoryEndingInSlashGetsNoSecondOne) {
    EXPECT_EQ(DownloadPath("/home/u/Downloads/", "Read_Me", ".now"),
              "/home/u/Downloads/Read_Me.now");
    EXPECT_EQ(DownloadPath("/home/u/Downloads", "Read_Me", ".now"),
              "/home/u/Downloads/Read_Me.now");
    EXPECT_EQ(DownloadPath("", "Read_Me", ".now"), "Read_Me.now");
}

TEST(LocalFileName, OneAssociationOfTheTypeNamesTheFileWithoutDialog) {
    const Associations list{Row("TXT", '0', "notepad.exe"), Row("GIF", 'g', "lview31.exe")};
    const LocalFilePlan plan = PlanLocalFile('0', "About this server", SaveMode::View, list.head());
    EXPECT_FALSE(plan.askUser);
    EXPECT_EQ(plan.suggestedName(), "About_th.TXT");
    EXPECT_EQ(plan.filterIndex, 1);
    ASSERT_EQ(plan.typeAssociations.size(), 1u);
    EXPECT_EQ(FilterParts(plan.filters),
              (std::vector<std::string>{"(specified)", "*.*", "notepad (*.TXT)", "*.txt"}));
}

TEST(LocalFileName, TwoAssociationsAskUnlessTheHintMatches) {
    const Associations list{Row("TXT", '0', "notepad.exe"), Row("GIF", 'g', "lview31.exe"),
                            Row("WRI", '0', "write.exe")};
    LocalFilePlan plan = PlanLocalFile('0', "letter.wri", SaveMode::View, list.head());
    EXPECT_FALSE(plan.askUser) << "a matching hint names the file while viewing";
    EXPECT_EQ(plan.defaultExtension, ".WRI");
    // Filter numbers count pairs of name and pattern from one: (specified) is 1, notepad 2 and
    // write 3. The GIF row is of another type and takes no number.
    EXPECT_EQ(plan.filterIndex, 3);
    EXPECT_EQ(FilterParts(plan.filters),
              (std::vector<std::string>{"(specified)", "*.*", "notepad (*.TXT)", "*.txt",
                                        "write (*.WRI)", "*.wri"}));

    // Without a hint nothing decides between TXT and WRI, so the plan asks and the filter stays on
    // the first pair.
    plan = PlanLocalFile('0', "letter", SaveMode::View, list.head());
    EXPECT_TRUE(plan.askUser);
    EXPECT_EQ(plan.defaultExtension, ".WRI") << "the last association of the type";
    EXPECT_EQ(plan.filterIndex, 1);

    plan = PlanLocalFile('0', "letter.wri", SaveMode::Keep, list.head());
    EXPECT_TRUE(plan.askUser) << "saving always asks";
}

TEST(LocalFileName, FreeVariantNumbersTheBaseName) {
    std::vector<std::string> taken{"/dl/Read_Me.now", "/dl/Read_Me-2.now"};
    auto isFree = [&](const std::string& path) {
        return std::find(taken.begin(), taken.end(), path) == taken.end();
    };
    // The plain name and the one with -2 are both taken, so the numbering, which starts at 2, ends
    // at 3.
    EXPECT_EQ(FreeVariant("/dl", "Read_Me", ".now", isFree), "/dl/Read_Me-3.now");
    EXPECT_EQ(FreeVariant("/dl", "Other", ".now", isFree), "/dl/Other.now");
}

// A dot in a directory such as .cache does not count, so /home/u/.cache/readme has no extension.
TEST(LocalFileName, ExtensionIsTheLastOneOfTheNameAfterItsDirectory) {
    struct Case {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/home/u/.cache/readme", ""}, {"/home/u/.cache/Read_Me.now", "now"},
        {"/dl/a.tar.gz", "gz"},        {"/dl/my.old.WRI", "WRI"},
        {"gopher.example.org", "org"}, {"plain", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
}

// Only the part after the last dot of the name is replaced, and a name without a dot gets the
// extension added.
TEST(LocalFileName, ChosenFilterReplacesTheTypedExtension) {
    struct Case {
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"/dl/letter.doc", "/dl/letter.WRI"},
        {"/dl/letter", "/dl/letter.WRI"},
        {"/home/u/.cache/letter", "/home/u/.cache/letter.WRI"},
        {"/dl/a.b.c", "/dl/a.b.WRI"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFilterExtension(c.typed, "WRI"), c.chosen) << c.typed;
}

}  // namespace
