// ShellExecute with a recording stand-in program: the argv each accessory
// name leads to, the results, and what the started program inherits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shellexec/shellapi.h"
#include "tests/platform/files/temporary_directory.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// What the recorder wrote about one start, read back by WaitForRecord. Fields without a line in
// the record keep their empty defaults.
struct Record {
    std::string argv0;
    std::vector<std::string> args;
    std::string cwd;
    bool ownSession = false;
    std::vector<int> fds;
};

// Gives each test its own directory and sends the opener, the terminal and chosen program names to
// the recorder. A test calls Run and then WaitForRecord, as the started program works on its own
// and may finish after Run has returned.
class ShellExecuteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = MakeTemporaryDirectory("tnxshell");
        ASSERT_FALSE(dir_.empty());
        record_ = dir_ + "/record";
        // The recorder finds its output file through the environment it inherits, so this must be
        // set before anything is started.
        setenv("TNX_RECORD", record_.c_str(), 1);
        setenv("TUNNELIX_OPEN_COMMAND", TUNNELIX_RECORDER, 1);
        setenv("TUNNELIX_TERMINAL_COMMAND", TUNNELIX_RECORDER, 1);
        fs::create_directory(dir_ + "/bin");
        // A null from getenv must not reach std::string, so a missing PATH is saved as empty. The
        // value is copied because the next setenv may make the pointer stale.
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The test's own directory comes first, so a name installed there wins over a real program
        // of the same name.
        setenv("PATH", (dir_ + "/bin:" + savedPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        unsetenv("TUNNELIX_OPEN_COMMAND");
        unsetenv("TUNNELIX_TERMINAL_COMMAND");
        fs::remove_all(dir_);
    }

    // A program of this name on PATH that is the recorder.
    void InstallOnPath(const std::string& name) {
        // A link lets one binary answer to many names, and the recorded argv0 then shows which
        // name was used for the start.
        fs::create_symlink(TUNNELIX_RECORDER, dir_ + "/bin/" + name);
    }

    // ShellExecute returns its result code in the shape of a handle; values above 32 mean success
    // and lower ones are error codes.
    static UINT Code(HINSTANCE result) {
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(result));
    }
    UINT Run(const char* file, const char* parameters, const char* directory = nullptr) {
        // Without this, WaitForRecord could return at once with the record of an earlier start.
        // Removing a file that does not exist is no error.
        fs::remove(record_);
        return Code(ShellExecute(nullptr, nullptr, file, parameters, directory, 1));
    }

    // Polls for up to ten seconds. The recorder renames its finished file into place, so once the
    // name exists the content is complete. If the time runs out, the result is an empty Record and
    // the caller's comparisons fail.
    Record WaitForRecord() {
        Record r;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(record_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(record_);
        std::string line;
        while (std::getline(in, line)) {
            // Only the first colon divides, so a value such as host.example:23 stays whole. On a
            // line without a colon, npos plus 1 wraps to 0, so the second substr stays in range.
            const std::size_t colon = line.find(':');
            const std::string key = line.substr(0, colon);
            const std::string value = line.substr(colon + 1);
            if (key == "argv0")
                r.argv0 = value;
            else if (key == "arg")
                r.args.push_back(value);
            else if (key == "cwd")
                r.cwd = value;
            else if (key == "own session")
                r.ownSession = value == "yes";
            else if (key == "fd")
                r.fds.push_back(std::stoi(value));
        }
        return r;
    }

    std::string dir_;
    std::string record_;
    std::string savedPath_;
};

TEST_F(ShellExecuteTest, EachAccessoryProgramMapsToItsStandIn) {
    const std::string doc = dir_ + "/read_me.txt";
    std::ofstream(doc) << "text";
    using Args = std::vector<std::string>;
    struct Case {
        const char* program;
        std::string parameters;
        Args expected;
    };
    // Blanks, case, a directory and a missing .exe in the program name make no difference. The /p
    // switch is dropped, and -rf becomes ./-rf so that the opener cannot take it for an option.
    // For telnet, the terminal type goes, port 23 is left out while 2323 is kept, and a port that
    // is no number is dropped. A host that begins with a dash is not passed on at all.
    const Case cases[] = {
        {"notepad.exe ", doc, {doc}},
        {"NOTEPAD.EXE", doc, {doc}},
        {"c:\\windows\\notepad.exe", doc, {doc}},
        {"notepad", doc, {doc}},
        {"write.exe", doc, {doc}},
        {"wincode.exe", doc, {doc}},
        {"lview31.exe", doc, {doc}},
        {"soundrec.exe", doc, {doc}},
        {"dmwf.exe", doc, {doc}},
        {"player.exe", doc, {doc}},
        {"mplayer.exe", doc, {doc}},
        {"pbrush.exe", doc, {doc}},
        {"notepad.exe", "/p " + doc, {doc}},
        {"notepad.exe", "-rf", {"./-rf"}},
        {"wtnvt.exe", " -t vt100 gopher.example", {"-e", "telnet", "--", "gopher.example"}},
        {"wtnvt.exe", "host.example 2323", {"-e", "telnet", "--", "host.example", "2323"}},
        {"telnet.exe", "\"host.example\" 23", {"-e", "telnet", "--", "host.example"}},
        {"wtnvt.exe",
         " -t vt100 host.example 40000",
         {"-e", "telnet", "--", "host.example", "40000"}},
        {"wtnvt.exe", "host.example notaport", {"-e", "telnet", "--", "host.example"}},
        {"wtnvt.exe", " -t vt100 -oProxyCommand=x", {"-e", "telnet"}},
        {"wtnvt.exe", "", {"-e", "telnet"}},
    };
    for (const Case& c : cases) {
        ASSERT_GT(Run(c.program, c.parameters.c_str()), 32u) << c.program << " " << c.parameters;
        const Record r = WaitForRecord();
        // The accessory's own name must not be what runs; the configured opener or terminal is.
        EXPECT_EQ(r.argv0, TUNNELIX_RECORDER) << c.program;
        EXPECT_EQ(r.args, c.expected) << c.program << " " << c.parameters;
    }
}

TEST_F(ShellExecuteTest, ADocumentPathWithBlanksStaysOneFile) {
    fs::create_directory(dir_ + "/My Downloads");
    const std::string doc = dir_ + "/My Downloads/picture.gif";
    std::ofstream(doc) << "GIF89a";
    // The path is given without quotes. Splitting at blanks would yield two arguments, one ending
    // in "/My" and one starting with "Downloads/".
    ASSERT_GT(Run("lview31.exe ", doc.c_str()), 32u);
    EXPECT_EQ(WaitForRecord().args, std::vector<std::string>{doc});
}

TEST_F(ShellExecuteTest, OtherProgramsRunAsGivenWithQuotedParametersSplitExactly) {
    InstallOnPath("viewer");
    ASSERT_GT(Run("viewer", " \"Read Me\" on host.example:23 \"\""), 32u);
    const Record r = WaitForRecord();
    EXPECT_EQ(r.argv0, "viewer");
    EXPECT_EQ(r.args, (std::vector<std::string>{"Read Me", "on", "host.example:23", ""}));

    // Shell characters arrive as plain arguments, which shows that no shell reads the line.
    ASSERT_GT(Run(TUNNELIX_RECORDER, "; $(id) | `id`"), 32u);
    EXPECT_EQ(WaitForRecord().args, (std::vector<std::string>{";", "$(id)", "|", "`id`"}));
}

TEST_F(ShellExecuteTest, AnExeSuffixIsDroppedWhenOnlyTheBareNameExists) {
    InstallOnPath("myview");
    ASSERT_GT(Run("myview.exe", "file.gif"), 32u);
    Record r = WaitForRecord();
    EXPECT_EQ(r.argv0, "myview");
    EXPECT_EQ(r.args, std::vector<std::string>{"file.gif"});
    // Here the full name is on PATH, so the suffix is kept, and the Windows directory in front of
    // it is ignored.
    InstallOnPath("both.exe");
    ASSERT_GT(Run("c:\\tools\\both.exe", ""), 32u);
    EXPECT_EQ(WaitForRecord().argv0, "both.exe");
}

TEST_F(ShellExecuteTest, FailuresReturnTheOriginalCodes) {
    EXPECT_EQ(Run("no-such-program-anywhere", "x"), SE_ERR_FNF);
    EXPECT_EQ(Run("no-such-program.exe", "x"), SE_ERR_FNF);
    EXPECT_EQ(Run((dir_ + "/missing/prog").c_str(), ""), SE_ERR_FNF);
    EXPECT_EQ(Run("", "x"), SE_ERR_FNF);
    EXPECT_EQ(Run(nullptr, nullptr), SE_ERR_FNF);
    // The program exists but the working directory does not, which gives the path error and not
    // the file error.
    EXPECT_EQ(Run(TUNNELIX_RECORDER, "", (dir_ + "/no/dir").c_str()), SE_ERR_PNF);
    // Only opening is supported: the verb "print" is refused even for a program that exists, while
    // "Open" below works despite its capital.
    EXPECT_EQ(Code(ShellExecute(nullptr, "print", TUNNELIX_RECORDER, "", nullptr, 1)),
              SE_ERR_NOASSOC);
    EXPECT_GT(Code(ShellExecute(nullptr, "Open", TUNNELIX_RECORDER, "", nullptr, 1)), 32u);
    // Lets the successful start finish. If its record arrived later, it could appear after the
    // last Run has cleared the file and break the final check.
    WaitForRecord();
    // With a missing opener, a document program reports that nothing is associated; with a missing
    // terminal, telnet reports a file not found.
    setenv("TUNNELIX_OPEN_COMMAND", (dir_ + "/no-opener").c_str(), 1);
    EXPECT_EQ(Run("notepad.exe", "x.txt"), SE_ERR_NOASSOC);
    setenv("TUNNELIX_TERMINAL_COMMAND", (dir_ + "/no-terminal").c_str(), 1);
    EXPECT_EQ(Run("wtnvt.exe", "host"), SE_ERR_FNF);
    EXPECT_FALSE(fs::exists(record_));
}

TEST_F(ShellExecuteTest, AFileThatIsNoProgramOpensWithTheDesktop) {
    const std::string doc = dir_ + "/notes.txt";
    std::ofstream(doc) << "notes";
    ASSERT_GT(Run(doc.c_str(), ""), 32u);
    EXPECT_EQ(WaitForRecord().args, std::vector<std::string>{doc});
    // The name is looked up in the directory passed in, but it is handed to the opener as given,
    // without being made absolute.
    ASSERT_GT(Run("notes.txt", "", dir_.c_str()), 32u);
    EXPECT_EQ(WaitForRecord().args, std::vector<std::string>{"notes.txt"});
    // A program that is not on PATH is not run from the directory either.
    std::filesystem::copy_file(TUNNELIX_RECORDER, dir_ + "/local-program");
    EXPECT_EQ(Run("local-program", "", dir_.c_str()), SE_ERR_FNF);
    // A directory exists but is neither run nor opened, so it has a code of its own.
    EXPECT_EQ(Run(dir_.c_str(), ""), SE_ERR_ACCESSDENIED);
}

TEST_F(ShellExecuteTest, AUrlOpensWithTheDesktopAsOneArgument) {
    // The first address holds a blank and quotes, which must neither split it nor be stripped. The
    // parameters given with it do not reach the opener.
    for (const char* url : {"https://example.org/a b?q=1&r=\"2\"", "mailto:someone@example.org",
                            "gemini://example.org/", "ftp://example.org/pub/"}) {
        ASSERT_GT(Run(url, "ignored parameters"), 32u) << url;
        const Record r = WaitForRecord();
        EXPECT_EQ(r.args, std::vector<std::string>{url});
    }
    // A drive letter is no scheme: a Windows path is a program's name.
    EXPECT_EQ(Run("c:\\tools\\missing.exe", ""), SE_ERR_FNF);
}

TEST_F(ShellExecuteTest, TheProgramStartsInTheDirectoryInItsOwnSessionWithOnlyStandardStreams) {
    // Descriptors opened without close-on-exec, as a socket layer might.
    const int file = open((dir_ + "/open-file").c_str(), O_CREAT | O_WRONLY, 0600);
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(file, 0);
    ASSERT_GE(sock, 0);
    fs::create_directory(dir_ + "/work");
    ASSERT_GT(Run(TUNNELIX_RECORDER, "", (dir_ + "/work").c_str()), 32u);
    const Record r = WaitForRecord();
    // The descriptors must stay open until Run has returned, or there would be nothing for the
    // child to inherit and the test would prove nothing.
    close(file);
    close(sock);
    // getcwd reports the path with links resolved, so the expected path is resolved too, in case
    // the temporary directory lies behind a link.
    EXPECT_EQ(r.cwd, fs::canonical(dir_ + "/work").string());
    EXPECT_TRUE(r.ownSession);
    // The recorder leaves out the descriptor it uses for listing, so just the three standard
    // streams remain; neither the file nor the socket came through.
    EXPECT_EQ(r.fds, (std::vector<int>{0, 1, 2}));
}

// Lists children of this process that have ended but have not been waited for, by reading the
// state and parent of each process from /proc.
std::vector<int> ZombieChildren() {
    std::vector<int> zombies;
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only names made of digits alone are processes; this also makes the stoi below valid.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process may end between the listing and the read; the stream
        // library throws on that read error, so read the file plainly.
        const int fd = open((entry.path() / "stat").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The fields wanted stand at the start of the line, so a cut-off read does no harm.
        char buffer[512];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        close(fd);
        if (got <= 0)
            continue;
        const std::string text(buffer, static_cast<std::size_t>(got));
        // The program name may itself hold blanks or brackets, so the last bracket is the one that
        // ends it: in "12 (a) b) Z 34" the state is Z and the parent 34. From here on this
        // variable hides the close function, so the descriptor has to be closed above.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        // After "pid (name) ": the state, then the parent's pid.
        std::string state;
        std::string ppid;
        std::istringstream fields(text.substr(close + 2));
        fields >> state >> ppid;
        if (state == "Z" && ppid == parent)
            zombies.push_back(std::stoi(name));
    }
    return zombies;
}

// Several starts in a row, each waited for, so that children left over would add up.
TEST_F(ShellExecuteTest, StartedProgramsThatEndLeaveNoZombie) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_GT(Run(TUNNELIX_RECORDER, ""), 32u);
        WaitForRecord();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<int> zombies = ZombieChildren();
    // The recorder writes its record before it exits, so a child may end shortly after
    // WaitForRecord returns. A zombie seen for a moment is therefore no failure; only one that is
    // still there after five seconds is.
    while (!zombies.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        zombies = ZombieChildren();
    }
    EXPECT_TRUE(zombies.empty()) << zombies.size() << " zombies";
}

}  // namespace
}  // namespace win
