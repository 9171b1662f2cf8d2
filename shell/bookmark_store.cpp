// The bookmark file: section BookMarks, Total, then five keys per bookmark.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kernel/profile_batch.h"
#include "shell/bookmarks.h"
#include "shell/profile_access.h"
#include "shell/save_failure.h"
#include "shell/settings.h"

namespace {

constexpr const char* kSection = "BookMarks";

// Each value is read with its field's own capacity, so whatever a bookmark
// held when it was written comes back whole.
GopherItem* ReadBookmark(int number) {
    auto text = [number](const char* word, int width) {
        return ReadProfileText(kBookmarkFile, kSection, NumberedKey(word, number).c_str(), " ",
                               width);
    };
    GopherItem* item = NewGopherItem(number);
    if (!item)
        return nullptr;
    item->type = text("Type", 10)[0];
    if (!item->setStrings(text("Bookmark", GopherItem::kDisplayCapacity),
                          text("Selector", GopherItem::kSelectorCapacity),
                          text("Address", GopherItem::kHostCapacity))) {
        delete item;
        return nullptr;
    }
    item->port = static_cast<std::int16_t>(LeadingNumber(text("Port", 10)));
    return item;
}

void WriteBookmark(const GopherItem& item, int number) {
    auto write = [number](const char* word, std::string_view value) {
        WriteProfileText(kBookmarkFile, kSection, NumberedKey(word, number).c_str(), value);
    };
    write("Bookmark", item.display());
    write("Type", std::string_view(&item.type, item.type ? 1 : 0));
    write("Selector", item.selector());
    write("Address", item.host());
    // The record holds the port in 16 signed bits; the file gets the port
    // number itself, which reads back into the same bits.
    write("Port", std::to_string(static_cast<std::uint16_t>(item.port)));
}

// The bookmark number a key such as "Selector12" belongs to, or -1.
int BookmarkNumberOf(std::string_view key) {
    for (std::string_view word : {"Bookmark", "Type", "Selector", "Address", "Port"}) {
        if (key.size() <= word.size() || key.size() > word.size() + 5 ||
            !std::equal(word.begin(), word.end(), key.begin(),
                        [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            continue;
        const std::string_view digits = key.substr(word.size());
        if (digits.find_first_not_of("0123456789") == std::string_view::npos)
            return LeadingNumber(digits);
    }
    return -1;
}

// One more than the last bookmark the file has any key for: a Total beyond
// it would only make empty bookmarks.
int BookmarksWithKeys() {
    int last = -1;
    for (const std::string& key : ReadProfileKeyNames(kBookmarkFile, kSection))
        last = std::max(last, BookmarkNumberOf(key));
    return last + 1;
}

GopherItem* LastNode(GopherItem* node, int& bookmarksBehindHead) {
    bookmarksBehindHead = 0;
    while (node->next) {
        node = node->next;
        ++bookmarksBehindHead;
    }
    return node;
}

bool EnsureHead() {
    if (!Shell.BookmarkList)
        Shell.BookmarkList = NewGopherItem(-1);
    return Shell.BookmarkList != nullptr;
}

}  // namespace

void LoadBookmarks() {
    const win::ProfileBatch batch;
    ReleaseBookmarks();
    const int total =
        std::min(ReadProfileCount(kBookmarkFile, kSection, "Total"), BookmarksWithKeys());
    if (!EnsureHead())
        return;
    GopherItem* last = Shell.BookmarkList;
    for (int number = 0; number < total; ++number) {
        GopherItem* item = ReadBookmark(number);
        if (!item)
            break;  // out of memory: keep what was read
        item->previous = last;
        last->next = item;
        last = item;
        ++Shell.BookmarkCount;
    }
}

bool SaveBookmarks() {
    const win::ProfileBatch batch;
    WriteProfileInt(kBookmarkFile, kSection, "Total", Shell.BookmarkCount);
    int number = 0;
    for (GopherItem* item = Shell.BookmarkList ? Shell.BookmarkList->next : nullptr; item;
         item = item->next) {
        WriteBookmark(*item, number++);
    }
    return NoteSaveResult(kBookmarkFile, FlushProfileFile(kBookmarkFile),
                          Shell.BookmarkSaveFailureShown);
}

int AddBookmark(const GopherItem& item) {
    if (!EnsureHead())
        return 0;
    int count = 0;
    GopherItem* last = LastNode(Shell.BookmarkList, count);
    GopherItem* bookmark = NewGopherItem(count);
    if (!bookmark)
        return 0;
    bookmark->type = item.type;
    bookmark->port = item.port;
    if (!bookmark->setStrings(item.display(), item.selector(), item.host())) {
        delete bookmark;
        return 0;
    }
    bookmark->previous = last;
    last->next = bookmark;
    ++Shell.BookmarkCount;
    return SaveSettings(kSaveBookmarksOnly, win::RECT{}) ? 1 : 0;
}

void ReplaceBookmarks(GopherItem* head, int count) {
    ReleaseBookmarks();
    Shell.BookmarkList = head;
    Shell.BookmarkCount = count;
}

void ReleaseBookmarks() {
    ReleaseItemList(Shell.BookmarkList);
    Shell.BookmarkList = nullptr;
    Shell.BookmarkCount = 0;
}
