// The file calls: what is written arrives whole whatever the block sizes,
// reads and seeks see buffered writes, a full disk is reported, and closed
// or foreign handles are refused.
#include "platform/files/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/file_table.h"
#include "tests/platform/files/temporary_directory.h"

namespace win {
namespace {

// Gives each test its own directory and removes it with its contents afterwards. A failed
// assertion in SetUp keeps the test body from running.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = MakeTemporaryDirectory("tnxfiles");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Reads through a stream instead of the calls under test, so it sees just what has left their
    // buffers. A missing file also gives an empty string.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The product alone would repeat every 256 bytes; adding i / 251 shifts each repeat, so a
    // block written at the wrong offset shows. Byte 0 is 0, while byte 256 is 0 + 1 = 1.
    static std::string Pattern(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
        return bytes;
    }

    std::string dir_;
};

TEST_F(FilesTest, BlocksOfEverySizeArriveByteForByte) {
    const std::string data = Pattern(1'000'000);
    // The sizes lie far below, just below, at and above the 64 KiB buffer, to cover gathered
    // writes as well as those too large to gather.
    const std::vector<std::size_t> blockSizes = {1, 500, 65535, 65536, 200'000};
    for (std::size_t block : blockSizes) {
        const std::string path = Path("blocks" + std::to_string(block));
        const HFILE f = _lcreat(path.c_str(), ATTR_NORMAL);
        ASSERT_NE(f, HFILE_ERROR);
        for (std::size_t at = 0; at < data.size(); at += block) {
            // The last block may be short: with 65536, fifteen full blocks cover 983,040 bytes and
            // 16,960 remain.
            const auto n = static_cast<UINT>(std::min(block, data.size() - at));
            ASSERT_EQ(_lwrite(f, data.data() + at, n), n) << block;
        }
        ASSERT_EQ(_lclose(f), 0);
        EXPECT_TRUE(Contents(path) == data) << "block size " << block;
    }
}

TEST_F(FilesTest, ReadingBackCopiesAFileInChunks) {
    const std::string data = Pattern(70'001);
    const std::string from = Path("from");
    const std::string to = Path("to");
    std::ofstream(from, std::ios::binary) << data;
    const HFILE in = _lopen(from.c_str(), OF_READ);
    const HFILE out = _lcreat(to.c_str(), ATTR_NORMAL);
    ASSERT_NE(in, HFILE_ERROR);
    ASSERT_NE(out, HFILE_ERROR);
    char chunk[2048];
    UINT got;
    // HFILE_ERROR turned into a UINT is a large positive number, so it needs its own test beside
    // the one for 0. The file takes 34 full chunks and one of 369 bytes.
    while ((got = _lread(in, chunk, sizeof chunk)) > 0 && got != static_cast<UINT>(HFILE_ERROR))
        ASSERT_EQ(_lwrite(out, chunk, got), got);
    // Tells the end of the file, 0, from a read that failed.
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(_lclose(in), 0);
    EXPECT_EQ(_lclose(out), 0);
    EXPECT_TRUE(Contents(to) == data);
}

// The position is followed through mixed calls: 11 after the write, 6 after the seek, 11 again
// after reading "world", then 11 - 5 = 6 counted from the end, where "there" replaces it without
// making the file longer.
TEST_F(FilesTest, ReadsAndSeeksOnTheSameHandleSeeBufferedWrites) {
    const HFILE f = _lcreat(Path("rw").c_str(), ATTR_NORMAL);
    ASSERT_NE(f, HFILE_ERROR);
    ASSERT_EQ(_lwrite(f, "hello world", 11), 11u);
    EXPECT_EQ(_llseek(f, 0, FILE_CURRENT), 11);
    EXPECT_EQ(_llseek(f, 6, FILE_BEGIN), 6);
    // One byte more than is read, zeroed, so that the word stays terminated.
    char word[6] = {};
    EXPECT_EQ(_lread(f, word, 5), 5u);
    EXPECT_STREQ(word, "world");
    EXPECT_EQ(_llseek(f, -5, FILE_END), 6);
    ASSERT_EQ(_lwrite(f, "there", 5), 5u);
    EXPECT_EQ(_llseek(f, 0, FILE_END), 11);
    // 7 is none of the three origins, and the refused seek leaves the handle usable: the close
    // below still succeeds.
    EXPECT_EQ(_llseek(f, 0, 7), HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(Contents(Path("rw")), "hello there");
}

// A count of zero is not a no-op: it makes the current position the end of the file, so bytes 4 to
// 9 go. The 0 it returns is then success.
TEST_F(FilesTest, AZeroCountWriteCutsTheFileAtThePosition) {
    const HFILE f = _lcreat(Path("cut").c_str(), ATTR_NORMAL);
    ASSERT_EQ(_lwrite(f, "0123456789", 10), 10u);
    ASSERT_EQ(_llseek(f, 4, FILE_BEGIN), 4);
    EXPECT_EQ(_lwrite(f, "", 0), 0u);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(Contents(Path("cut")), "0123");
}

// Creating also refuses a path whose parent is missing, a directory and an empty name; opening
// refuses a directory even for reading.
TEST_F(FilesTest, CreatingTruncatesAndOpeningNeedsAnExistingFile) {
    std::ofstream(Path("old"), std::ios::binary) << "previous content";
    const HFILE f = _lcreat(Path("old").c_str(), ATTR_NORMAL);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(Contents(Path("old")), "");
    EXPECT_EQ(_lopen(Path("missing").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat(Path("no/such/dir/file").c_str(), ATTR_NORMAL), HFILE_ERROR);
    EXPECT_EQ(_lcreat(dir_.c_str(), ATTR_NORMAL), HFILE_ERROR);
    EXPECT_EQ(_lopen(dir_.c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat("", ATTR_NORMAL), HFILE_ERROR);
}

// The write itself reports success, so the result of _lclose is the one place where this caller
// learns that the byte was lost.
TEST_F(FilesTest, AReadOnlyHandleRefusesWritesWhenTheyReachTheDisk) {
    std::ofstream(Path("ro"), std::ios::binary) << "abc";
    const HFILE f = _lopen(Path("ro").c_str(), OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "x", 1), 1u);  // gathered, not yet written
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
    EXPECT_EQ(Contents(Path("ro")), "abc");
}

TEST_F(FilesTest, AFullDiskIsReportedAndEveryLaterCallFails) {
    // Small writes are gathered: the failure shows when the buffer is written.
    HFILE f = _lopen("/dev/full", OF_WRITE);
    ASSERT_NE(f, HFILE_ERROR);
    const std::string block = Pattern(500);
    bool failed = false;
    // On Linux each write to /dev/full fails for lack of space. The 132nd block brings the total
    // to 66,000 bytes, past 65,536, so the failure must come well within 200 rounds.
    for (int i = 0; i < 200 && !failed; ++i)
        failed = _lwrite(f, block.data(), 500) == static_cast<UINT>(HFILE_ERROR);
    EXPECT_TRUE(failed) << "200 blocks of 500 bytes overflow the 64 KiB buffer";
    // One byte would fit in a buffer, but a handle that has failed once keeps refusing.
    EXPECT_EQ(_lwrite(f, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lclose(f), HFILE_ERROR);

    // A short file still in the buffer fails at close.
    f = _lopen("/dev/full", OF_WRITE);
    ASSERT_EQ(_lwrite(f, "tail", 4), 4u);
    EXPECT_EQ(_lclose(f), HFILE_ERROR);

    // A write larger than the buffer fails at once.
    f = _lopen("/dev/full", OF_WRITE);
    const std::string big = Pattern(100'000);
    EXPECT_EQ(_lwrite(f, big.data(), static_cast<UINT>(big.size())),
              static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
}

// The second file may take the slot the first one gave up, yet its handle must differ; otherwise a
// stale handle would write to or close somebody else's file.
TEST_F(FilesTest, ClosedAndMadeUpHandlesAreRefused) {
    const HFILE first = _lcreat(Path("a").c_str(), ATTR_NORMAL);
    ASSERT_EQ(_lclose(first), 0);
    const HFILE second = _lcreat(Path("b").c_str(), ATTR_NORMAL);
    ASSERT_NE(second, HFILE_ERROR);
    EXPECT_NE(second, first) << "a reused slot gets a new generation";
    char byte;
    EXPECT_EQ(_lwrite(first, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lread(first, &byte, 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_llseek(first, 0, FILE_BEGIN), HFILE_ERROR);
    EXPECT_EQ(_lclose(first), HFILE_ERROR);
    // 0 and 1 are valid descriptors in the process, so refusing them also shows that a handle is
    // not simply a descriptor number.
    for (HFILE bogus : {0, 1, 12345, HFILE_ERROR})
        EXPECT_EQ(_lclose(bogus), HFILE_ERROR) << bogus;
    EXPECT_EQ(_lclose(second), 0);
    EXPECT_EQ(Contents(Path("b")), "");
}

TEST_F(FilesTest, HandlesAreCloseOnExec) {
    const HFILE f = _lcreat(Path("inherit").c_str(), ATTR_NORMAL);
    ASSERT_NE(f, HFILE_ERROR);
    int flagged = 0;
    int seen = 0;
    // A handle does not tell its descriptor, so the descriptor is found by the path its link
    // points to. The error code keeps a link that cannot be read from throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec) == Path("inherit")) {
            ++seen;
            flagged += (fcntl(std::stoi(entry.path().filename()), F_GETFD) & FD_CLOEXEC) ? 1 : 0;
        }
    }
    // Without this count, a path that matched nothing would look like a missing flag.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(flagged, 1);
    _lclose(f);
}

TEST_F(FilesTest, OpenFileDeletesTestsAndOpens) {
    const std::string path = Path("doomed");
    std::ofstream(path, std::ios::binary) << "bytes";
    OFSTRUCT of;
    // For OF_EXIST and OF_DELETE a positive result just means success, and the test closes
    // nothing; the handles from OF_READ and OF_CREATE do stay open until _lclose.
    EXPECT_GT(OpenFile(path.c_str(), &of, OF_EXIST), 0);
    EXPECT_EQ(std::string(of.szPathName), std::filesystem::canonical(path).string());
    const HFILE f = OpenFile(path.c_str(), &of, OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    char bytes[5];
    EXPECT_EQ(_lread(f, bytes, 5), 5u);
    _lclose(f);
    EXPECT_GT(OpenFile(path.c_str(), &of, OF_DELETE), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(OpenFile(path.c_str(), &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_EQ(OpenFile(path.c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_EQ(OpenFile(Path("nodir/x").c_str(), &of, OF_CREATE), HFILE_ERROR);
    // A missing directory gives the same code as a missing file.
    EXPECT_EQ(of.nErrCode, 2);
    const HFILE made = OpenFile(Path("made").c_str(), &of, OF_CREATE);
    ASSERT_NE(made, HFILE_ERROR);
    EXPECT_EQ(_lclose(made), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("made")));
}

TEST_F(FilesTest, RemoveFileDeletesFilesOnly) {
    std::ofstream(Path("gone"), std::ios::binary) << "x";
    EXPECT_TRUE(RemoveFile(Path("gone").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Path("gone")));
    EXPECT_FALSE(RemoveFile(Path("gone").c_str()));
    // The directory is empty by now, so a call that also removed empty directories would succeed
    // here.
    EXPECT_FALSE(RemoveFile(dir_.c_str()));
    EXPECT_TRUE(std::filesystem::exists(dir_));
    EXPECT_FALSE(RemoveFile(""));
    EXPECT_FALSE(RemoveFile(nullptr));
}

// A reset closes what a test left open: its gathered writes reach the
// disk, its handles are refused, and its descriptors are given back.
TEST_F(FilesTest, AResetClosesEveryOpenFileAfterWritingWhatItGathered) {
    const HFILE first = _lcreat(Path("first").c_str(), ATTR_NORMAL);
    const HFILE second = _lcreat(Path("second").c_str(), ATTR_NORMAL);
    ASSERT_NE(first, HFILE_ERROR);
    ASSERT_NE(second, HFILE_ERROR);
    ASSERT_EQ(_lwrite(first, "gathered", 8), 8u);
    // dup returns the lowest free descriptor, so probe lies above those of the two files. If they
    // hold 3 and 4, probe is 5, and after the reset the same call gives 3.
    const int probe = dup(0);
    ASSERT_GE(probe, 0);
    close(probe);

    files::ResetFileState();

    EXPECT_EQ(Contents(Path("first")), "gathered");
    EXPECT_EQ(_lwrite(first, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lclose(second), HFILE_ERROR);
    const int after = dup(0);
    EXPECT_LT(after, probe) << "the two descriptors were closed";
    close(after);
}

}  // namespace
}  // namespace win
