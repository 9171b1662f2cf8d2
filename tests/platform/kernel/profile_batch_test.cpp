// Profile batches: one look at the disk per file and batch, and a file that
// another process rewrote between two batches is read again.
#include "platform/kernel/profile_batch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace {

std::string Value(const char* file) {
    char value[32];
    win::GetPrivateProfileString("S", "K", "(none)", value, sizeof value, file);
    return value;
}

TEST(ProfileBatch, AValueWrittenByAnotherProcessBetweenBatchesIsSeen) {
    ScratchDirectory scratch;
    const std::string path = scratch.inConfig("b.ini");
    ScratchDirectory::Write(path, "[S]\nK=first\n");
    {
        const win::ProfileBatch batch;
        EXPECT_EQ(Value("b.ini"), "first");
    }
    ScratchDirectory::Write(path, "[S]\nK=second, longer\n");
    {
        const win::ProfileBatch batch;
        EXPECT_EQ(Value("b.ini"), "second, longer");
    }
}

// Within a batch the file is looked at once: a rewrite in the middle of it
// shows from the next batch on, never halfway through a file's keys.
TEST(ProfileBatch, WithinABatchTheFileIsLookedAtOnce) {
    ScratchDirectory scratch;
    const std::string path = scratch.inConfig("once.ini");
    ScratchDirectory::Write(path, "[S]\nK=before\n");
    {
        const win::ProfileBatch batch;
        EXPECT_EQ(Value("once.ini"), "before");
        ScratchDirectory::Write(path, "[S]\nK=after, rewritten\n");
        EXPECT_EQ(Value("once.ini"), "before");
        const win::ProfileBatch inner;
        EXPECT_EQ(Value("once.ini"), "before");
    }
    EXPECT_EQ(Value("once.ini"), "after, rewritten");
}

// The directory found in one batch is not the next batch's: a change of
// the configuration directory between two batches is followed.
TEST(ProfileBatch, EachBatchFindsTheProfileDirectoryAgain) {
    ScratchDirectory first;
    {
        const win::ProfileBatch batch;
        win::WritePrivateProfileString("S", "K", "one", "d.ini");
        win::WritePrivateProfileString(nullptr, nullptr, nullptr, "d.ini");
    }
    ScratchDirectory second;
    {
        const win::ProfileBatch batch;
        win::WritePrivateProfileString("S", "K", "two", "d.ini");
        win::WritePrivateProfileString(nullptr, nullptr, nullptr, "d.ini");
    }
    EXPECT_EQ(ScratchDirectory::Read(first.inConfig("d.ini")), "[S]\nK=one\n");
    EXPECT_EQ(ScratchDirectory::Read(second.inConfig("d.ini")), "[S]\nK=two\n");
}

TEST(ProfileBatch, WritesInABatchReadBackAndReachTheDiskWhole) {
    ScratchDirectory scratch;
    const std::string path = scratch.inConfig("w.ini");
    {
        const win::ProfileBatch batch;
        for (int i = 0; i < 100; ++i) {
            const std::string key = "Key" + std::to_string(i);
            win::WritePrivateProfileString("S", key.c_str(), std::to_string(i).c_str(), "w.ini");
        }
        EXPECT_TRUE(win::WritePrivateProfileString("S", "K", "set", "w.ini"));
        EXPECT_EQ(Value("w.ini"), "set");
        EXPECT_TRUE(win::WritePrivateProfileString(nullptr, nullptr, nullptr, "w.ini"));
    }
    const std::string saved = ScratchDirectory::Read(path);
    EXPECT_NE(saved.find("Key99=99\n"), std::string::npos);
    EXPECT_NE(saved.find("K=set\n"), std::string::npos);
}

// The Windows directory comes from the environment; a batch that begins after
// it changed uses the new one.
TEST(ProfileBatch, ANewBatchFindsTheWindowsDirectoryAgain) {
    ScratchDirectory first;
    ScratchDirectory::Write(first.inConfig("d.ini"), "[S]\nK=in the first\n");
    {
        const win::ProfileBatch batch;
        EXPECT_EQ(Value("d.ini"), "in the first");
    }
    ScratchDirectory second;
    ScratchDirectory::Write(second.inConfig("d.ini"), "[S]\nK=in the second\n");
    const win::ProfileBatch batch;
    EXPECT_EQ(Value("d.ini"), "in the second");
}

}  // namespace
