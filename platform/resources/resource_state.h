// The resource subsystem's process-wide state: the registered bundles and
// the icons and cursors loaded from them, which point into those bundles'
// parsed scripts and so go with them. One instance, so a test can start
// afresh.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/resources/resources.h"
#include "platform/resources/script_parser.h"

namespace win::res {

struct RegisteredBundle {
    const Bundle* bundle = nullptr;
    Script script;
    std::map<std::string, const ScriptEntry*> byKey;
    std::map<int, const std::string*> strings;
};

struct ResourceState {
    std::vector<std::unique_ptr<RegisteredBundle>> program;  // newest last
    std::unique_ptr<RegisteredBundle> system;
    bool systemRequested = false;                // the standard cursors and icons were asked for
    std::map<const ScriptEntry*, HICON> loaded;  // one shared handle per icon or cursor
};

ResourceState& ResourceSubsystem();

// Forgets every bundle and destroys the standard icons and cursors loaded
// from the system bundle; the program's own loads stay the program's.
void ResetResourceState();

}  // namespace win::res
