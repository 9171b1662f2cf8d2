/*
 * Writes a small Gopher site into a fresh temporary directory and deletes it again: menus, texts,
 * a binary, a search script and, on request, a large archive. Most of the bulk is computed, and
 * the static functions are public, so a test can call them to learn which bytes to expect. root_
 * is set as the last step, so ready() is true only for a tree that was written to the end.
 */
#include "tests/integration/servers/served_tree.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace servers {
namespace {

namespace fs = std::filesystem;

constexpr auto kReadable =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
constexpr auto kTraversable =
    kReadable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

void WriteFile(const fs::path& path, const std::string& bytes, fs::perms mode = kReadable) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
}

const char* const kTopMenu =
    "Welcome to the Tunnelix integration burrow.\n"
    "Both real servers serve this same tree.\n"
    "1Documents\tdocuments\n"
    "1Big menu\tbig\n"
    "7Search the burrow\t/cgi-bin/search.sh\n";

// The words reach the script in SEARCHREQUEST under both servers; printf
// keeps them data.
const char* const kSearchScript =
    "#!/bin/sh\n"
    "printf 'iResults for %s\\tfake\\t(NULL)\\t0\\r\\n' \"$SEARCHREQUEST\"\n"
    "printf '0Read me\\t/documents/readme.txt\\t%s\\t%s\\r\\n' \"$SERVER_NAME\" "
    "\"$SERVER_PORT\"\n"
    "printf '.\\r\\n'\n";

std::string BigMenu() {
    std::string menu;
    menu.reserve(static_cast<std::size_t>(kBigMenuEntries) * 40);
    for (int n = 1; n <= kBigMenuEntries; ++n)
        menu += "0" + ServedTree::BigMenuEntry(n) + "\t/documents/nested/deeper/leaf.txt\n";
    return menu;
}

void WriteArchive(const fs::path& path) {
    std::vector<char> chunk(1 << 20);
    std::ofstream out(path, std::ios::binary);
    // A fixed seed gives the same archive in every run.
    std::uint32_t state = 20261222;
    // Only whole chunks are written. That comes out exact because kArchiveBytes is 50 chunks of 1
    // MiB; any other size would be rounded up.
    for (std::size_t written = 0; written < kArchiveBytes; written += chunk.size()) {
        for (char& c : chunk) {
            // The unsigned product wraps modulo 2^32. The top byte is used because the low bits of
            // such a generator repeat after short periods.
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    out.close();
    fs::permissions(path, kReadable);
}

}  // namespace

std::string ServedTree::BigMenuEntry(int n) {
    std::string digits = std::to_string(n);
    // Pads to five digits: 42 gives "Entry 00042". The min keeps the unsigned subtraction from
    // wrapping when a number has more than five.
    return "Entry " + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
}

std::string ServedTree::PictureBytes() {
    std::string bytes;
    // Each round starts one value later, so neighbouring rounds differ; 1200 rounds of 256 + 5
    // bytes make 313,200 bytes.
    for (int round = 0; round < 1200; ++round) {
        for (int value = 0; value < 256; ++value)
            bytes += static_cast<char>((value + round) & 0xFF);
        bytes += "\r\n.\r\n";
    }
    return bytes;
}

std::string ServedTree::LongText() {
    std::string text;
    // 1500 lines of 65 bytes make 97,500 bytes.
    for (int n = 1; n <= 1500; ++n)
        text += BigMenuEntry(n) + " of the long text, which the viewer gets in two goes.\n";
    return text;
}

ServedTree::ServedTree(bool withArchive) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/tunnelix-burrow-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the real path. On failure root_
    // stays empty.
    if (!mkdtemp(pattern.data()))
        return;
    const fs::path root = pattern;
    // mkdtemp creates the directory for its owner alone, which would shut out a server running as
    // another user.
    fs::permissions(root, kTraversable);
    WriteFile(root / "gophermap",
              std::string(kTopMenu) + (withArchive ? "9Archive (50 MB)\tarchive.bin\n" : ""));
    WriteFile(root / "documents" / "readme.txt", kReadmeText);
    WriteFile(root / "documents" / "long.txt", LongText());
    WriteFile(root / "documents" / "readme.txt.abstract", "What this burrow is for.\n");
    WriteFile(root / "documents" / (kUtf8Name + ".txt"), kUtf8Text);
    WriteFile(root / "documents" / "picture.bin", PictureBytes());
    WriteFile(root / "documents" / "nested" / "deeper" / "leaf.txt", "A leaf.\n");
    WriteFile(root / "big" / "gophermap", BigMenu());
    WriteFile(root / "cgi-bin" / "search.sh", kSearchScript, kTraversable);
    // WriteFile created these directories with modes that depend on the umask. Setting permissions
    // is not recursive, so each level is listed.
    for (const char* dir :
         {"documents", "documents/nested", "documents/nested/deeper", "big", "cgi-bin"})
        fs::permissions(root / dir, kTraversable);
    if (withArchive)
        WriteArchive(root / "archive.bin");
    root_ = root;
}

ServedTree::~ServedTree() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!root_.empty())
        fs::remove_all(root_, ignored);
}

bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::ifstream left(a, std::ios::binary);
    std::ifstream right(b, std::ios::binary);
    if (!left || !right)
        return false;
    std::vector<char> x(1 << 20);
    std::vector<char> y(1 << 20);
    while (left && right) {
        // The last, short read sets the fail bit but still reports its bytes in gcount, so the
        // tail is compared before the loop ends.
        left.read(x.data(), static_cast<std::streamsize>(x.size()));
        right.read(y.data(), static_cast<std::streamsize>(y.size()));
        if (left.gcount() != right.gcount() ||
            !std::equal(x.begin(), x.begin() + left.gcount(), y.begin()))
            return false;
    }
    return left.eof() && right.eof();
}

}  // namespace servers
