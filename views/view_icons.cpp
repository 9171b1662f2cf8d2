/*
 * Keeps one handle slot per icon id: ViewIcon fills a slot on first request, and ReleaseViewIcons
 * destroys and empties the filled ones.
 */
#include "views/view_icons.h"

#include <array>

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "resources/resource_ids.h"
#include "views/view_context.h"
#include "views/view_queries.h"
#include "views/views.h"

namespace views {

namespace {

// The views use the ids from the back button's to the last directory icon's only.
constexpr int kFirstIcon = kBackButtonIcon;
// The + 1 counts both end ids, so the last directory icon has a slot too.
constexpr int kIconSpan = kDirectoryElsewhereIcon - kBackButtonIcon + 1;

std::array<win::HICON, kIconSpan>& LoadedIcons() {
    static std::array<win::HICON, kIconSpan> icons{};
    return icons;
}

}  // namespace

win::HICON ViewIcon(int id) {
    if (id < kFirstIcon || id >= kFirstIcon + kIconSpan)
        return nullptr;
    win::HICON& icon = LoadedIcons()[static_cast<std::size_t>(id - kFirstIcon)];
    // A failed load leaves the slot null, so the next request tries again.
    if (!icon)
        icon = win::LoadIcon(ProgramInstance(), win::MAKEINTRESOURCE(static_cast<win::WORD>(id)));
    return icon;
}

}  // namespace views

void ReleaseViewIcons() {
    for (win::HICON& icon : views::LoadedIcons()) {
        if (icon)
            win::DestroyIcon(icon);
        // Emptied so that a second release destroys nothing twice.
        icon = nullptr;
    }
}
