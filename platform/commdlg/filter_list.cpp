/*
 * Walks the caller's filter string by pointer, copying each text and stepping over its NUL, so
 * "Text\0*.txt\0\0" gives one pair.
 */
#include "platform/commdlg/filter_list.h"

#include <cstring>

namespace win::commdlg {

std::vector<FileFilter> ParseFilters(LPCSTR filters) {
    std::vector<FileFilter> list;
    if (!filters)
        return list;
    const char* at = filters;
    while (*at) {
        FileFilter filter;
        filter.description = at;
        at += filter.description.size() + 1;
        // An empty pattern looks like the end of the list, so it ends the parsing too.
        if (!*at)
            break;
        filter.pattern = at;
        at += filter.pattern.size() + 1;
        list.push_back(std::move(filter));
    }
    return list;
}

}  // namespace win::commdlg
