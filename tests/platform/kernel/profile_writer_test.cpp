// Writing profile files: what reaches the disk, when, and what reads back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/file_replace.h"
#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace {

// Sends changes through the profile cache and compares the bytes on disk with what is expected. A
// write changes only the cache; a call with three nulls, wrapped here, saves the file, and
// ReadBack asks the reader for the result. Tests that must see the saved form flush first and then
// discard the cache, so that the next lookup goes to the disk as after a restart.
void Flush(const char* file) {
    EXPECT_TRUE(win::WritePrivateProfileString(nullptr, nullptr, nullptr, file));
}

// The default tells a missing key from one that is present but empty.
std::string ReadBack(const char* section, const char* key, const char* file) {
    char value[600];
    win::GetPrivateProfileString(section, key, "(default)", value, sizeof value, file);
    return value;
}

TEST(ProfileWriter, WritesStayInTheCacheUntilTheFileIsFlushed) {
    ScratchDirectory scratch;
    std::string path = scratch.inConfig("w.ini");
    EXPECT_TRUE(win::WritePrivateProfileString("Defaults", "ServerPort", "70", "w.ini"));
    EXPECT_TRUE(win::WritePrivateProfileString("Defaults", "State", "2", "w.ini"));
    EXPECT_FALSE(ScratchDirectory::Exists(path));
    // The file does not exist yet, so this answer can only come from the cache.
    EXPECT_EQ(ReadBack("defaults", "serverport", "w.ini"), "70");
    Flush("w.ini");
    EXPECT_EQ(ScratchDirectory::Read(path), "[Defaults]\nServerPort=70\nState=2\n");
}

TEST(ProfileWriter, RewriteKeepsTheRestOfAHandWrittenFile) {
    ScratchDirectory scratch;
    std::string path = scratch.inConfig("h.ini");
    ScratchDirectory::Write(path,
                            "; mine\r\n[defaults]\r\n  serverport = 71 \r\nFont = Times\r\n"
                            "; keep me\r\n\r\n[Other]\r\nx=1\r\n");
    // The line is rewritten as "serverport=70": the key keeps the spelling found in the file, the
    // blanks go and the CRLF stays.
    win::WritePrivateProfileString("Defaults", "ServerPort", "70", "h.ini");
    // Because the value is the same, the line keeps its blanks around the equals sign.
    win::WritePrivateProfileString("Defaults", "Font", "Times", "h.ini");  // unchanged value
    // A new key goes behind the last line of its section that is not blank, so the empty line
    // before [Other] still separates the two.
    win::WritePrivateProfileString("Defaults", "NewKey", "new", "h.ini");
    // A section that does not exist is added at the end after an empty line, with the file's own
    // line ends.
    win::WritePrivateProfileString("Extensions", "Total", "0", "h.ini");
    Flush("h.ini");
    EXPECT_EQ(ScratchDirectory::Read(path),
              "; mine\r\n[defaults]\r\nserverport=70\r\nFont = Times\r\n; keep me\r\n"
              "NewKey=new\r\n\r\n[Other]\r\nx=1\r\n\r\n[Extensions]\r\nTotal=0\r\n");
}

TEST(ProfileWriter, EmptyValueIsPresentAndReadsBackEmpty) {
    ScratchDirectory scratch;
    win::WritePrivateProfileString("Extensions", "Extension5", "", "e.ini");
    Flush("e.ini");
    win::kernel::DiscardProfileCache();
    EXPECT_EQ(ScratchDirectory::Read(scratch.inConfig("e.ini")), "[Extensions]\nExtension5=\n");
    EXPECT_EQ(ReadBack("Extensions", "Extension5", "e.ini"), "");
}

TEST(ProfileWriter, EveryValueReadsBackAsWrittenAfterARestart) {
    struct Case {
        const char* written;
        const char* readBack;
    };
    // The reader drops outer blanks and one matching pair of quotes, so values that have these
    // must be stored in a form that survives it. Line breaks are the exception: each "\r" or "\n"
    // becomes one blank, so "evil\r\n[" reads back with two.
    const Case cases[] = {
        {"plain", "plain"},
        {" ", " "},
        {"  leading", "  leading"},
        {"trailing\t", "trailing\t"},
        {"\"quoted\"", "\"quoted\""},
        {"'single'", "'single'"},
        {"a \"b\" c", "a \"b\" c"},
        {"=equals=", "=equals="},
        {"; not a comment", "; not a comment"},
        {"[not a section]", "[not a section]"},
        // A line break from a server's text must not start a line of its own.
        {"evil\r\n[Defaults]\nDirectory=/etc", "evil  [Defaults] Directory=/etc"},
    };
    ScratchDirectory scratch;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string key = "Value" + std::to_string(i);
        EXPECT_TRUE(
            win::WritePrivateProfileString("BookMarks", key.c_str(), cases[i].written, "r.ini"));
    }
    Flush("r.ini");
    win::kernel::DiscardProfileCache();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string key = "Value" + std::to_string(i);
        EXPECT_EQ(ReadBack("BookMarks", key.c_str(), "r.ini"), cases[i].readBack)
            << cases[i].written;
    }
    // The text in the last case must not have become a real section with a Directory key.
    EXPECT_EQ(ReadBack("Defaults", "Directory", "r.ini"), "(default)");
}

TEST(ProfileWriter, NullValueRemovesTheKeyAndNullKeyTheSection) {
    ScratchDirectory scratch;
    ScratchDirectory::Write(scratch.inConfig("d.ini"), "[A]\nx=1\ny=2\nX=3\n[B]\nz=1\n");
    // Removes both x=1 and X=3, since names match without case. If only the first went, the second
    // would become the key's value.
    EXPECT_TRUE(win::WritePrivateProfileString("a", "X", nullptr, "d.ini"));
    // Removes the header together with the section's keys.
    EXPECT_TRUE(win::WritePrivateProfileString("B", nullptr, nullptr, "d.ini"));
    Flush("d.ini");
    EXPECT_EQ(ScratchDirectory::Read(scratch.inConfig("d.ini")), "[A]\ny=2\n");
}

TEST(ProfileWriter, RefusesNamesThatCouldNotBeReadBack) {
    ScratchDirectory scratch;
    // Each name would be lost or changed on reading: an equals sign ends the key early, outer
    // blanks are trimmed, a semicolon starts a comment, a bracket starts a section and a line
    // break splits the line.
    const char* const badKeys[] = {"",         "a=b",    " lead",     "trail ",
                                   ";comment", "[head]", "two\nlines"};
    for (const char* key : badKeys) {
        EXPECT_FALSE(win::WritePrivateProfileString("S", key, "v", "bad.ini")) << key;
    }
    // The bracket inside the name would end the section header too early.
    EXPECT_FALSE(win::WritePrivateProfileString("a]b", "k", "v", "bad.ini"));
    EXPECT_FALSE(win::WritePrivateProfileString("", "k", "v", "bad.ini"));
    EXPECT_FALSE(win::WritePrivateProfileString("S", "k", "v", nullptr));
    EXPECT_FALSE(win::WritePrivateProfileString("S", "k", "v", ""));
    // Refused writes leave nothing to save, so the flush succeeds and creates no file.
    Flush("bad.ini");
    EXPECT_FALSE(ScratchDirectory::Exists(scratch.inConfig("bad.ini")));
}

// Each replace that gets as far as its rename adds one to the count. Returning 0 lets every step
// go on as usual.
int CountRenames(win::kernel::ReplaceStep step, void* context) {
    if (step == win::kernel::ReplaceStep::Rename)
        ++*static_cast<int*>(context);
    return 0;
}

TEST(ProfileWriter, ManyWritesReplaceTheFileOnceAndAnUnchangedFileNever) {
    ScratchDirectory scratch;
    int renames = 0;
    win::kernel::SetReplaceFaultHook(CountRenames, &renames);
    for (int i = 0; i < 5000; ++i) {
        std::string key = "Key" + std::to_string(i);
        win::WritePrivateProfileString("BookMarks", key.c_str(), "value", "many.ini");
    }
    Flush("many.ini");
    // All 5000 keys reach the disk in a single replace.
    EXPECT_EQ(renames, 1);
    // Writing the value a key already has does not mark the file as changed, so the next flush
    // leaves the disk alone.
    win::WritePrivateProfileString("BookMarks", "Key7", "value", "many.ini");
    Flush("many.ini");
    EXPECT_EQ(renames, 1);
    win::kernel::SetReplaceFaultHook(nullptr, nullptr);
}

TEST(ProfileWriter, NullFileFlushesEveryChangedFile) {
    ScratchDirectory scratch;
    win::WritePrivateProfileString("S", "k", "1", "one.ini");
    win::WritePrivateProfileString("S", "k", "2", "two.ini");
    // A null file name is accepted only with the other three null; with a section and key it is
    // refused, as tested above.
    Flush(nullptr);
    EXPECT_EQ(ScratchDirectory::Read(scratch.inConfig("one.ini")), "[S]\nk=1\n");
    EXPECT_EQ(ScratchDirectory::Read(scratch.inConfig("two.ini")), "[S]\nk=2\n");
}

TEST(ProfileWriter, UnreadableFileIsNeverOverwritten) {
    ScratchDirectory scratch;
    std::string path = scratch.inConfig("dir.ini");
    std::filesystem::create_directories(path);  // a directory where the file should be
    testing::internal::CaptureStderr();
    win::WritePrivateProfileString("S", "k", "v", "dir.ini");
    // The failure shows at the flush, and the message has to name the path so that the user can
    // find it.
    EXPECT_FALSE(win::WritePrivateProfileString(nullptr, nullptr, nullptr, "dir.ini"));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(path), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(ProfileWriter, ChangesNotYetFlushedReachTheDiskWhenTheProgramExits) {
    ScratchDirectory scratch;
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        win::WritePrivateProfileString("Defaults", "State", "0", "exit.ini");
        // std::exit runs the exit handlers, which _exit would skip, and the pending change must be
        // saved during them. It also keeps the child from returning into the test runner.
        std::exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ScratchDirectory::Read(scratch.inConfig("exit.ini")), "[Defaults]\nState=0\n");
}

}  // namespace
