// The crash-safe replace: interrupted or failing at any step, the file on
// disk is the complete old or the complete new version.
#include "platform/kernel/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace {

using win::kernel::ReplaceStep;

// More than one write block each, so a crash can fall between two blocks.
const std::string kOld(win::kernel::kReplaceBlockSize + 1000, 'o');
// Two full blocks and one of 500 bytes make three write steps, which the count of eight steps
// below depends on.
const std::string kNew(2 * win::kernel::kReplaceBlockSize + 500, 'n');

// The hook's state, passed to it as the context pointer. Calls are numbered from 0, so the default
// stopAt of -1 matches none of them and the counter only counts.
struct StepCounter {
    int calls = 0;
    int stopAt = -1;  // hook call at which to act
    int error = 0;    // 0: end the process there, as a crash would
};

int CountOrStop(ReplaceStep, void* context) {
    auto* counter = static_cast<StepCounter*>(context);
    // The number is compared before it goes up, so stopAt 0 acts on the very first step.
    if (counter->calls++ != counter->stopAt)
        return 0;
    // _exit skips exit handlers and buffered output, so nothing gets the chance to tidy up, just
    // as in a crash.
    if (counter->error == 0)
        _exit(0);
    // A result other than 0 makes ReplaceFile fail at this step and hand the same error to its
    // caller.
    return counter->error;
}

// Runs one undisturbed replace to learn how many steps there are. The file holds kNew afterwards,
// so callers write kOld again before each trial.
int HookCallsOfAFullReplace(const std::string& path) {
    StepCounter counter;
    win::kernel::SetReplaceFaultHook(CountOrStop, &counter);
    EXPECT_EQ(win::kernel::ReplaceFile(path.c_str(), kNew), 0);
    // The hook holds the address of a local variable and must be cleared before this function
    // returns.
    win::kernel::SetReplaceFaultHook(nullptr, nullptr);
    return counter.calls;
}

// Hidden files count too, so a temporary left beside the settings file raises the result.
std::size_t FilesIn(const std::string& directory) {
    std::size_t count = 0;
    for (auto& entry : std::filesystem::directory_iterator(directory))
        count += entry.exists();
    return count;
}

TEST(FileReplace, ACrashAtAnyStepLeavesTheWholeOldOrTheWholeNewFile) {
    ScratchDirectory scratch;
    std::string path = scratch.path() + "/settings.ini";
    ScratchDirectory::Write(path, kOld);
    int steps = HookCallsOfAFullReplace(path);
    EXPECT_EQ(steps, 8);  // create, three write blocks, sync, close, rename, directory sync
    bool sawOld = false;
    bool sawNew = false;
    for (int stopAt = 0; stopAt < steps; ++stopAt) {
        ScratchDirectory::Write(path, kOld);
        // The hook ends the whole process, so each crash takes place in a child and the parent
        // looks at what is left on disk.
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            StepCounter counter{0, stopAt, 0};
            win::kernel::SetReplaceFaultHook(CountOrStop, &counter);
            win::kernel::ReplaceFile(path.c_str(), kNew);
            // Reached only when the hook did not stop the child; the status 1 then fails the
            // parent's check.
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << stopAt;
        std::string onDisk = ScratchDirectory::Read(path);
        EXPECT_TRUE(onDisk == kOld || onDisk == kNew) << "step " << stopAt << ": " << onDisk.size();
        sawOld = sawOld || onDisk == kOld;
        sawNew = sawNew || onDisk == kNew;
        // A child that ends before its rename can leave its temporary behind. It is removed so
        // that the next step starts with the settings file alone.
        for (auto& entry : std::filesystem::directory_iterator(scratch.path())) {
            if (entry.path() != path)
                std::filesystem::remove(entry.path());
        }
    }
    // Both outcomes must turn up during the loop; otherwise a replace that never changed the file
    // would pass as well.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

TEST(FileReplace, AFailedStepKeepsTheOldFileAndRemovesTheTemporary) {
    ScratchDirectory scratch;
    std::string path = scratch.path() + "/settings.ini";
    ScratchDirectory::Write(path, kOld);
    int steps = HookCallsOfAFullReplace(path);
    for (int failAt = 0; failAt < steps; ++failAt) {
        ScratchDirectory::Write(path, kOld);
        // ENOSPC stands for a full disk. Unlike the crash test this one stays in the process, so
        // ReplaceFile gets to clean up after itself.
        StepCounter counter{0, failAt, ENOSPC};
        win::kernel::SetReplaceFaultHook(CountOrStop, &counter);
        int result = win::kernel::ReplaceFile(path.c_str(), kNew);
        win::kernel::SetReplaceFaultHook(nullptr, nullptr);
        EXPECT_EQ(result, ENOSPC) << "step " << failAt;
        bool lastStep = failAt == steps - 1;  // the directory sync comes after the rename
        // With eight steps, failures at 0 to 6 keep the old content. At 7 the rename is already
        // done, so the new content is in place although the error is still returned.
        EXPECT_EQ(ScratchDirectory::Read(path), lastStep ? kNew : kOld) << "step " << failAt;
        EXPECT_EQ(FilesIn(scratch.path()), 1u) << "step " << failAt;
    }
}

// What a save killed before its rename leaves behind; nothing else goes.
TEST(FileReplace, AbandonedTemporariesAreRemovedAndEverythingElseStays) {
    ScratchDirectory scratch;
    const std::string path = scratch.path() + "/settings.ini";
    ScratchDirectory::Write(path, kOld);
    // With old set, the file gets a modification time in the past; removed is the outcome expected
    // for it.
    struct Case {
        const char* name;
        bool old;
        bool removed;
    };
    // Only a dot, the settings file's name, another dot and exactly six letters or digits count as
    // a temporary. The other names each break one part of that: five or seven characters, a
    // hyphen, no leading dot, another file's name, or no ending.
    const Case cases[] = {
        {".settings.ini.a1B2c3", true, true},   {".settings.ini.ZZZZZZ", true, true},
        {".settings.ini.q9q9q9", false, false},  // another program's save under way
        {".settings.ini.abcde", true, false},   {".settings.ini.abcdefg", true, false},
        {".settings.ini.ab-def", true, false},  {"settings.ini.abcdef", true, false},
        {".other.ini.abcdef", true, false},     {".settings.ini", true, false},
    };
    for (const Case& c : cases) {
        const std::string file = scratch.path() + "/" + c.name;
        ScratchDirectory::Write(file, "partial");
        if (c.old) {
            // Sets the modification time 120 seconds back and leaves the access time alone. The
            // file with q9q9q9 skips this and must survive because it is fresh.
            const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 120, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << c.name;
        }
    }
    const std::string directoryLike = scratch.path() + "/.settings.ini.DIRDIR";
    ASSERT_EQ(mkdir(directoryLike.c_str(), 0700), 0);

    win::kernel::RemoveAbandonedTemporaries(path.c_str());
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(scratch.path() + "/" + c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(directoryLike));
    EXPECT_EQ(ScratchDirectory::Read(path), kOld);
}

TEST(FileReplace, ALinkIsReplacedAtItsTargetAndPermissionsAreKept) {
    ScratchDirectory scratch;
    std::string target = scratch.path() + "/real.ini";
    std::string link = scratch.path() + "/link.ini";
    ScratchDirectory::Write(target, kOld);
    chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    // A rename onto the link's own path would put a plain file in place of the link, so the
    // replace has to work on the file the link points to.
    EXPECT_EQ(win::kernel::ReplaceFile(link.c_str(), kNew), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ScratchDirectory::Read(target), kNew);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions for the comparison.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Root writes anywhere, so the child gives up root before it tries.
void BecomeUnprivilegedOwnerOf(const std::string& directory) {
    if (geteuid() != 0)
        return;
    const uid_t nobody = 65534;
    for (auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        chown(entry.path().c_str(), nobody, nobody);
    }
    chown(directory.c_str(), nobody, nobody);
    // The group goes first, because a process that has given up root may no longer change it.
    // Status 3 tells this failure from a wrong result, which ends with 2.
    if (setgid(nobody) != 0 || setuid(nobody) != 0)
        _exit(3);
}

TEST(FileReplace, AReadOnlyDirectoryKeepsTheOldFileAndTheProgramGoesOn) {
    ScratchDirectory scratch;
    std::string config = scratch.config();
    std::string path = scratch.inConfig("tunnelix.ini");
    ScratchDirectory::Write(path, "[Defaults]\nServerPort=70\n");
    chmod(scratch.path().c_str(), 0755);
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(errors[0]);
        // Sends the child's error output into the pipe, where the parent reads the log message
        // from.
        dup2(errors[1], 2);
        BecomeUnprivilegedOwnerOf(scratch.path());
        // Without write permission no temporary can be created in the directory, while the
        // settings file can still be read.
        chmod(config.c_str(), 0555);
        // Setting the value succeeds because it only changes the cache; the flush after it is what
        // fails. The new value must still read back from memory.
        bool set = win::WritePrivateProfileString("Defaults", "ServerPort", "7070", "tunnelix.ini");
        bool flushed = win::WritePrivateProfileString(nullptr, nullptr, nullptr, "tunnelix.ini");
        char value[16];
        win::GetPrivateProfileString("Defaults", "ServerPort", "", value, sizeof value,
                                     "tunnelix.ini");
        win::kernel::DiscardProfileCache();
        _exit(set && !flushed && std::string(value) == "7070" ? 0 : 2);
    }
    // The parent must close its own copy of the write end, or the read loop would never see the
    // end of the pipe.
    close(errors[1]);
    std::string log;
    char block[256];
    // The pipe is emptied before waitpid, so a child with much to log cannot block on a full pipe
    // while the parent waits for it.
    for (ssize_t got; (got = read(errors[0], block, sizeof block)) > 0;)
        log.append(block, got);
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(ScratchDirectory::Read(path), "[Defaults]\nServerPort=70\n");
    EXPECT_NE(log.find("could not save " + path + ": Permission denied"), std::string::npos) << log;
}

}  // namespace
