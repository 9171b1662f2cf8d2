// The item types the program knows, in the row order that list boxes show
// them: a list position equals a row number, and row i has icon
// kFirstItemTypeIcon + i (resources/resource_ids.h).
#pragma once

#include <array>
#include <cstddef>

// What opening an item of a type does.
enum class ItemOpening {
    Directory,
    Search,
    PhoneBook,
    Text,
    Binary,
    Terminal,
    // Inline text: nothing to fetch.
    NoData,
    NotImplemented,
};

struct ItemTypeRow {
    char type;
    // Exactly 26 characters, blank-padded, so names line up in lists.
    const char* name;
    ItemOpening opens;
};

inline constexpr std::size_t kItemTypeCount = 19;

inline constexpr std::array<ItemTypeRow, kItemTypeCount> ItemTypeTable = {{
    {'0', "Text File                 ", ItemOpening::Text},
    {'1', "Directory or Server       ", ItemOpening::Directory},
    {'2', "CSO Phone Book            ", ItemOpening::PhoneBook},
    {'3', "ERROR                     ", ItemOpening::NotImplemented},
    {'4', "Macintosh BINHEX encoded  ", ItemOpening::Text},
    {'5', "DOS Binary                ", ItemOpening::Binary},
    {'6', "UUEncoded                 ", ItemOpening::Text},
    {'7', "Indexed (WAIS) Search     ", ItemOpening::Search},
    {'8', "Telnet Session Information", ItemOpening::Terminal},
    {'9', "Straight Binary           ", ItemOpening::Binary},
    {'g', "Binary GIF (picture)      ", ItemOpening::Binary},
    {'I', "Binary Image (picture)    ", ItemOpening::Binary},
    {'s', "Binary Sound              ", ItemOpening::Binary},
    {';', "Binary Movie              ", ItemOpening::Binary},
    {'T', "TN3270 Session Information", ItemOpening::Terminal},
    {'i', "Inline document           ", ItemOpening::NoData},
    {'h', "Hypertext Markup Language ", ItemOpening::Text},
    {'M', "MIME encoded document     ", ItemOpening::Text},
    {' ', "Unsupported type          ", ItemOpening::NotImplemented},
}};

// The first row whose type character is type; kItemTypeCount when none is,
// which names no row, no name and no icon.
constexpr std::size_t ItemTypeIndex(char type) {
    for (std::size_t row = 0; row < kItemTypeCount; ++row) {
        if (ItemTypeTable[row].type == type)
            return row;
    }
    return kItemTypeCount;
}

// How an item of the type opens; a type in no row is not implemented.
constexpr ItemOpening HowItemOpens(char type) {
    const std::size_t row = ItemTypeIndex(type);
    return row < kItemTypeCount ? ItemTypeTable[row].opens : ItemOpening::NotImplemented;
}

// A telnet session is the terminal program's own connection: the
// transaction makes none for it. A TN3270 item is still connected to, so
// an unreachable host is reported before the terminal starts.
constexpr bool ConnectsBeforeOpening(char type) {
    return type != '8';
}
