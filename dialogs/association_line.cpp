/*
 * Builds the one-line text of an association from its extension, type and application, joined by
 * separators. Extension and type are brought to column widths so that lines align; the
 * application, of varying length, comes last.
 */
#include "dialogs/association_line.h"

#include <string_view>

#include "gopher/item_types.h"

namespace {

constexpr std::size_t kExtensionColumn = 8;
constexpr std::size_t kTypeColumn = 14;
constexpr std::size_t kWholeApplication = 15;
constexpr std::size_t kApplicationTail = 11;
constexpr const char* kSeparator = " / ";

std::string ExtensionColumn(std::string_view extension) {
    if (extension.empty())
        return "[none]  ";
    // Short extensions are padded, txt with five spaces; one longer than 8 is kept whole and
    // pushes the rest of the line right.
    std::string column(extension);
    if (column.size() < kExtensionColumn)
        column.resize(kExtensionColumn, ' ');
    return column;
}

// The table's names are all 26 characters, so the column is always full.
std::string TypeColumn(char type) {
    const std::size_t row = ItemTypeIndex(type);
    if (row == kItemTypeCount)
        return {};
    return std::string(std::string_view(ItemTypeTable[row].name).substr(0, kTypeColumn));
}

std::string ApplicationColumn(std::string_view application) {
    if (application.empty())
        return "[none specified]";
    if (application.size() <= kWholeApplication)
        return std::string(application);
    // Keeps the end, where a path has its file name: the 17 characters of /usr/bin/textview become
    // ...in/textview, 14 in all.
    return "..." + std::string(application.substr(application.size() - kApplicationTail));
}

}  // namespace

std::string AssociationLine(const Association& association) {
    return ExtensionColumn(association.extension) + kSeparator + TypeColumn(association.type) +
           kSeparator + ApplicationColumn(association.application);
}
