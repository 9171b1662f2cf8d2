/*
 * Runs the real resource compiler as a child process on small scripts and checks its exit status,
 * its messages and the files it writes. Each test gets its own temporary directory: write() puts
 * the inputs there, compile() runs the program and keeps its stderr in errors_, and read() fetches
 * the outputs. Successful runs are checked for the generated C++ and the dependency list. Failing
 * runs come from a table and must exit with 1, name the file and line, and leave no C++ file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It hands the child the same environment as the
// test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the resource compiler on scripts written into a temporary directory.
class Compiler : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rc-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) {
        // Lets a name carry a folder, as "art/a.xpm" does; a folder that already exists is no
        // error.
        fs::create_directories((dir_ / name).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the compiler starts.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // The exit status; stderr lands in errors_.
    int compile(const std::string& script) {
        std::string rc = TUNNELIX_RC_PATH;
        // In order: the program, the script's full path, the C++ output, the name of the function
        // to generate, the dependency output, and the script's short name.
        std::vector<std::string> args = {rc,
                                         (dir_ / script).string(),
                                         (dir_ / "out.cpp").string(),
                                         "RegisterThem",
                                         (dir_ / "out.d").string(),
                                         script};
        // These pointers lead into the strings of args, so args must not change or go away before
        // the spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // The argument list is ended by a null pointer, not by a count.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string errors = (dir_ / "stderr.txt").string();
        // Descriptor 2 goes to a file, not a pipe, so a long message cannot block the child while
        // the test waits for it to exit.
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid;
        int spawned = posix_spawn(&pid, rc.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number directly. On this path errors_ is not updated.
        if (spawned != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(errors);
        std::stringstream s;
        s << in.rdbuf();
        errors_ = s.str();
        // A child killed by a signal gives -1, so a crash can pass neither for success nor for the
        // expected failure status of 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::string errors_;
};

// Two by two pixels, two colours, one character per pixel: 'a' is red and 'b' transparent.
const char* kSquare = "\"2 2 2 1\" \"a c red\" \"b c None\" \"ab\" \"ba\"";

TEST_F(Compiler, EmbedsTheScriptAndItsFilesAndListsThemForTheBuild) {
    write("ok.rc", "ICON 1 art/a.xpm\nICON 2 art/a.xpm\nHELP 3 h.txt\n");
    write("art/a.xpm", kSquare);
    write("h.txt", "hello");
    ASSERT_EQ(compile("ok.rc"), 0) << errors_;
    std::string out = read("out.cpp");
    EXPECT_NE(out.find("void RegisterThem()"), std::string::npos);
    EXPECT_NE(out.find("\"art/a.xpm\""), std::string::npos);
    // Two different files use names up to kFile1, so a kFile2 would mean a.xpm was stored twice.
    EXPECT_EQ(out.find("kFile2"), std::string::npos);  // the shared file is embedded once
    std::string deps = read("out.d");
    EXPECT_NE(deps.find("art/a.xpm"), std::string::npos);
    EXPECT_NE(deps.find("h.txt"), std::string::npos);
}

TEST_F(Compiler, ResolvesTheNamesOfItsHeaderAndRebuildsWhenTheHeaderChanges) {
    write("ids/ids.h", "inline constexpr int kProgramIcon = 202;\n");
    write("ok.rc", "#include \"ids/ids.h\"\nICON kProgramIcon art/a.xpm\n");
    write("art/a.xpm", kSquare);
    ASSERT_EQ(compile("ok.rc"), 0) << errors_;
    // The embedded script is "\nICON 202 art/a.xpm\n": its bytes follow a newline (10).
    EXPECT_NE(read("out.cpp").find("10,73,67,79,78,32,50,48,50,32"), std::string::npos);
    EXPECT_NE(read("out.d").find("ids/ids.h"), std::string::npos);
}

struct Failure {
    // Also becomes the end of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    const char* script;
    const char* expected;  // a part of stderr, with file:line
};

// Compiler already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CompilerFailures : public Compiler, public testing::WithParamInterface<Failure> {};

TEST_P(CompilerFailures, StopTheBuildWithFileAndLine) {
    write("art/a.xpm", kSquare);
    write("art/bad.xpm", "\"2 2 1 1\"\n\"a c red\"\n\"aa\"\n\"a\"\n");
    write("art/odd.xpm", "\"1 1 1 1\" \"a c #123456\" \"a\"");
    write("ids.h", "// Ids\n\nenum Id {\n    kIcon 7,\n};\n");
    write("bad.rc", GetParam().script);
    EXPECT_EQ(compile("bad.rc"), 1);
    EXPECT_NE(errors_.find(GetParam().expected), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompilerFailures,
    testing::Values(Failure{"SyntaxError", "ICON 1 art/a.xpm\n\nfoo\n",
                            "bad.rc:3: error: expected a resource type"},
                    Failure{"MissingFile", "# x\nBITMAP 100 art/none.xpm\n",
                            "bad.rc:2: error: cannot read 'art/none.xpm'"},
                    Failure{"BrokenXpm", "ICON 7 art/bad.xpm\n", "bad.xpm:4: error: pixel row"},
                    Failure{"IconOutsideVgaPalette", "\n\nICON 7 art/odd.xpm\n",
                            "bad.rc:3: error: ICON art/odd.xpm uses #123456"},
                    Failure{"MissingHeader", "# x\n#include \"none.h\"\n",
                            "bad.rc:2: error: cannot read 'none.h'"},
                    Failure{"BadHeader", "#include \"ids.h\"\n", "ids.h:4: error: enum entry"},
                    Failure{"UndefinedNameAsAStringId", "STRINGTABLE\n kNone \"x\"\nEND\n",
                            "bad.rc:2: error: expected a string id"}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

// The same picture is refused as an ICON above, so the palette limit belongs to the resource type
// and not to reading the file.
TEST_F(Compiler, BitmapsMayUseAnyColour) {
    write("art/odd.xpm", "\"1 1 1 1\" \"a c #123456\" \"a\"");
    write("ok.rc", "BITMAP 100 art/odd.xpm\n");
    EXPECT_EQ(compile("ok.rc"), 0) << errors_;
}

}  // namespace
