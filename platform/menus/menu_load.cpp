// LoadMenu: a MENU block of the resource script made into a menu bar.
#include <cstdio>
#include <string_view>

#include "platform/menus/menu_script.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"

namespace win {

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    res::ResourceText found;
    if (!res::FindResource("MENU", name, &found))
        return nullptr;
    menus::ScriptError error;
    HMENU menu = menus::BuildMenuFromScript(std::string_view(found.text, found.length), &error);
    if (!menu) {
        // A broken resource is the program's own fault: say where, once, and give no menu.
        std::fprintf(stderr, "%s:%d: menu: %s\n", found.scriptName ? found.scriptName : "resources",
                     found.firstLine + error.line - 1, error.message.c_str());
    }
    return menu;
}

}  // namespace win
