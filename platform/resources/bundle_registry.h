// The registered resource bundles and lookups in them.
#pragma once

#include <string_view>

#include "platform/base/types.h"
#include "platform/resources/resources.h"
#include "platform/resources/script_parser.h"

namespace win::res {

// The system bundle of standard cursors and icons, apart from the program's.
void RegisterSystemBundle(const Bundle* bundle);

struct Found {
    const Bundle* bundle = nullptr;
    const ScriptEntry* entry = nullptr;
};

// name: MAKEINTRESOURCE(id), "#id" or a name. system picks the system
// bundle instead of the program's.
bool FindEntry(std::string_view type, LPCSTR name, bool system, Found* found);

// The embedded bytes of a file entry.
bool FileBytes(const Found& found, std::string_view* bytes);

const std::string* FindString(UINT id);

}  // namespace win::res
