// The burrow that the real servers serve in the integration tests, written
// at test time into a world-readable scratch directory (the servers serve
// only what everyone may read) and removed with it.
//
//   gophermap            welcome info lines, then Documents, Big menu, Search
//   documents/           no gophermap: each server lists it its own way
//     readme.txt         LF-only text
//     long.txt           LongText(): past the 30,000 bytes a viewed text may have
//     Grüße aus Zürich – ñ.txt
//     picture.bin        every byte value, with CR LF and '.' lines inside
//     readme.txt.abstract  pygopherd's +ABSTRACT for readme.txt
//     nested/deeper/leaf.txt
//   big/gophermap        10,000 entries
//   cgi-bin/search.sh    executable: echoes the search words as a menu
//   archive.bin          50 MB, only when asked for (then listed at the top)
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace servers {

inline constexpr int kBigMenuEntries = 10'000;
inline constexpr std::size_t kArchiveBytes = 50u * 1024u * 1024u;

inline const std::string kReadmeText =
    "Tunnelix integration burrow.\nLines end with LF alone here.\n\nThe end.\n";
inline const std::string kUtf8Name = "Grüße aus Zürich – ñ";
inline const std::string kUtf8Text = "Unicode text, served as it lies.\n";

class ServedTree {
  public:
    // withArchive adds the 50 MB archive.bin.
    explicit ServedTree(bool withArchive = false);
    ~ServedTree();
    ServedTree(const ServedTree&) = delete;
    ServedTree& operator=(const ServedTree&) = delete;

    bool ready() const { return !root_.empty(); }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path operator/(const std::string& relative) const { return root_ / relative; }

    // The display string of big menu entry n (1-based).
    static std::string BigMenuEntry(int n);
    // The bytes of picture.bin.
    static std::string PictureBytes();
    // The text of long.txt, LF-only.
    static std::string LongText();

  private:
    std::filesystem::path root_;
};

// Byte-for-byte equality of two files, read in chunks.
bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace servers
