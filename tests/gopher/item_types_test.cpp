#include "gopher/item_types.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct OpeningCase {
    std::string_view types;
    ItemOpening opens;
};

// How the transaction treats each type when an item is opened.
const OpeningCase kOpenings[] = {
    {"1", ItemOpening::Directory},
    {"7", ItemOpening::Search},
    {"2", ItemOpening::PhoneBook},
    {"046Mh", ItemOpening::Text},
    {"59;Igs", ItemOpening::Binary},
    {"8T", ItemOpening::Terminal},
    {"i", ItemOpening::NoData},
    // Error lines, the blank row and types in no row at all.
    {"3 +?d\x7f", ItemOpening::NotImplemented},
};

TEST(ItemTypes, EachTypeOpensAsItsPathSays) {
    for (const OpeningCase& c : kOpenings) {
        for (char type : c.types)
            EXPECT_EQ(HowItemOpens(type), c.opens) << "type '" << type << "'";
    }
}

TEST(ItemTypes, OnlyTelnetOpensWithoutAConnection) {
    for (const ItemTypeRow& row : ItemTypeTable)
        EXPECT_EQ(ConnectsBeforeOpening(row.type), row.type != '8') << "type '" << row.type << "'";
}

}  // namespace
