// Arbitrary text as a resource script, as the compiler and the layer read
// it: the script itself, then each MENU, ACCELERATORS and DIALOG body with
// its own loader. A script that parses names every resource once, with
// bodies that lie inside the text.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialogs/dialog_template.h"
#include "platform/menus/accelerator_script.h"
#include "platform/menus/menu_script.h"
#include "platform/menus/menus.h"
#include "platform/resources/script_parser.h"
#include "tests/fuzz/require.h"

namespace {

// The loaders may accept or reject a body, but a rejection must carry a message. Entries of other
// types pass through unchecked.
void LoadBody(const win::res::ScriptEntry& entry, std::string_view body) {
    if (entry.type == "MENU") {
        win::menus::ScriptError error;
        const win::HMENU menu = win::menus::BuildMenuFromScript(body, &error);
        if (menu) {
            // Destroying the menu keeps handles from piling up over many runs, and the handle must
            // stop counting as a menu afterwards.
            Require(win::DestroyMenu(menu));
            Require(!win::IsMenu(menu));
        } else {
            Require(!error.message.empty());
        }
    } else if (entry.type == "ACCELERATORS") {
        std::vector<win::ACCEL> entries;
        win::menus::ScriptError error;
        if (!win::menus::ParseAcceleratorScript(body, &entries, &error))
            Require(!error.message.empty());
    } else if (entry.type == "DIALOG") {
        win::dialogs::DialogTemplate dialog;
        win::dialogs::TemplateError error;
        if (!win::dialogs::ParseDialogTemplate(body, &dialog, &error))
            Require(!error.message.empty() && error.line >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    win::res::Script script;
    win::res::ScriptError error;
    if (!win::res::ParseScript(text, &script, &error)) {
        Require(!error.message.empty() && error.line >= 0);
        return 0;
    }
    // The type is part of the pair, so a MENU and a DIALOG may both use id 5, while two MENU
    // entries may not.
    std::set<std::pair<std::string, std::string>> names;
    for (const win::res::ScriptEntry& entry : script.entries) {
        // An id of -1 marks an entry known by name. Numbered ones lie in 0 to 65535.
        Require(entry.id >= -1 && entry.id <= 65535);
        // The prefix keeps a resource named "5" apart from number 5: they become "name 5" and "5".
        const std::string name = entry.id == -1 ? "name " + entry.name : std::to_string(entry.id);
        Require(names.insert({entry.type, name}).second);
        if (win::res::IsImageType(entry.type))
            Require(!entry.path.empty());
        // An entry with a path takes its content from elsewhere, so it has no body range to check
        // or load.
        if (!entry.path.empty())
            continue;
        // Subtracting avoids a sum that could wrap round. With 100 bytes of text and an offset of
        // 90, the length may be at most 10. The first test must hold before the subtraction, and
        // both before substr below.
        Require(entry.bodyOffset <= text.size() &&
                entry.bodyLength <= text.size() - entry.bodyOffset);
        Require(entry.bodyLine > entry.line);
        LoadBody(entry, text.substr(entry.bodyOffset, entry.bodyLength));
    }
    // String ids share one set across the whole script, so a repeat anywhere in it fails.
    std::set<int> ids;
    for (const win::res::ScriptString& string : script.strings)
        Require(ids.insert(string.id).second);
    return 0;
}
