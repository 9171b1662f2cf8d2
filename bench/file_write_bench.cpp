// Writes 100 MB in 500-byte blocks, the engine's receive size, once through
// _lwrite and once through a plain write(2) per block, into a temporary
// directory on the same disk ($TMPDIR or /tmp), and prints both rates.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace {

// The block size divides kTotal exactly, 100,000,000 / 500 = 200,000 blocks, so both loops write
// exactly kTotal bytes. A size that did not divide it would write past kTotal, while BestRate
// would still divide kTotal by the time.
constexpr std::size_t kBlock = 500;
constexpr std::size_t kTotal = 100u * 1000 * 1000;
constexpr int kRounds = 3;

using Writer = std::function<bool(const std::string& path, const std::vector<char>& block)>;

bool WriteWithLwrite(const std::string& path, const std::vector<char>& block) {
    const win::HFILE f = win::_lcreat(path.c_str(), win::ATTR_NORMAL);
    if (f == win::HFILE_ERROR)
        return false;
    bool ok = true;
    for (std::size_t done = 0; done < kTotal && ok; done += kBlock)
        ok = win::_lwrite(f, block.data(), kBlock) == kBlock;
    // The close comes first in the condition so that it runs even after a failed write, and an
    // error reported only at the close still fails the round.
    return win::_lclose(f) == 0 && ok;
}

bool WriteWithPlainWrite(const std::string& path, const std::vector<char>& block) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    // A short write counts as a failure and is not continued, so a full disk ends the loop at the
    // first incomplete block.
    for (std::size_t done = 0; done < kTotal && ok; done += kBlock)
        ok = write(fd, block.data(), kBlock) == static_cast<ssize_t>(kBlock);
    return close(fd) == 0 && ok;
}

// The best of a few rounds, in MB/s; 0 on a failed write.
double BestRate(const Writer& writer, const std::string& path, const std::vector<char>& block) {
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        if (!writer(path, block))
            return 0;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The time covers creating, writing and closing: 100 MB in 0.25 s gives 400 MB/s. The file
        // is removed after the clock is read, so every round creates a new one at no cost to the
        // figure.
        best = std::max(best, kTotal / 1e6 / took.count());
        std::filesystem::remove(path);
    }
    return best;
}

}  // namespace

int main() {
    const char* base = std::getenv("TMPDIR");
    std::string dir = std::string(base && base[0] ? base : "/tmp") + "/tnxwrite-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so from here on dir holds the name of the
    // real directory.
    if (!mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    std::vector<char> block(kBlock);
    // The cast keeps the low byte, so index 9 gives 279 - 256 = 23.
    for (std::size_t i = 0; i < kBlock; ++i)
        block[i] = static_cast<char>(i * 31);
    const double gathered = BestRate(WriteWithLwrite, dir + "/lwrite.bin", block);
    const double plain = BestRate(WriteWithPlainWrite, dir + "/write.bin", block);
    std::filesystem::remove_all(dir);
    std::printf("100 MB in 500-byte blocks, best of %d\n", kRounds);
    std::printf("  _lwrite (gathered)   %8.1f MB/s\n", gathered);
    std::printf("  write(2) per block   %8.1f MB/s\n", plain);
    if (plain > 0)
        std::printf("  ratio                %8.2f\n", gathered / plain);
    // A rate of 0 means a failed write, which becomes a non-zero exit status.
    return gathered > 0 && plain > 0 ? 0 : 1;
}
