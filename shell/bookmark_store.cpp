// The bookmark file: section BookMarks, Total, then five keys per bookmark.
#include <cstdint>
#include <string>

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
    int total = ReadProfileCount(kBookmarkFile, kSection, "Total");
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
