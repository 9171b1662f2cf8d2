// The item types the program knows, in the row order that list boxes show
// them: a list position equals a row number, and row i has icon
// kFirstItemTypeIcon + i (resources/resource_ids.h).
#pragma once

#include <array>
#include <cstddef>

struct ItemTypeRow {
    char type;
    // Exactly 26 characters, blank-padded, so names line up in lists.
    const char* name;
};

inline constexpr std::size_t kItemTypeCount = 19;

inline constexpr std::array<ItemTypeRow, kItemTypeCount> ItemTypeTable = {{
    {'0', "Text File                 "}, {'1', "Directory or Server       "},
    {'2', "CSO Phone Book            "}, {'3', "ERROR                     "},
    {'4', "Macintosh BINHEX encoded  "}, {'5', "DOS Binary                "},
    {'6', "UUEncoded                 "}, {'7', "Indexed (WAIS) Search     "},
    {'8', "Telnet Session Information"}, {'9', "Straight Binary           "},
    {'g', "Binary GIF (picture)      "}, {'I', "Binary Image (picture)    "},
    {'s', "Binary Sound              "}, {';', "Binary Movie              "},
    {'T', "TN3270 Session Information"}, {'i', "Inline document           "},
    {'h', "Hypertext Markup Language "}, {'M', "MIME encoded document     "},
    {' ', "Unsupported type          "},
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
