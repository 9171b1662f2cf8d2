#include "views/view_icons.h"

#include <array>

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "views/view_context.h"
#include "views/views.h"

namespace views {

namespace {

// The views use ids 200 to 299 only.
constexpr int kFirstIcon = 200;
constexpr int kIconSpan = 100;

std::array<win::HICON, kIconSpan>& LoadedIcons() {
    static std::array<win::HICON, kIconSpan> icons{};
    return icons;
}

}  // namespace

win::HICON ViewIcon(int id) {
    if (id < kFirstIcon || id >= kFirstIcon + kIconSpan)
        return nullptr;
    win::HICON& icon = LoadedIcons()[static_cast<std::size_t>(id - kFirstIcon)];
    if (!icon)
        icon = win::LoadIcon(ProgramInstance(), win::MAKEINTRESOURCE(static_cast<win::WORD>(id)));
    return icon;
}

}  // namespace views

void ReleaseViewIcons() {
    for (win::HICON& icon : views::LoadedIcons()) {
        if (icon)
            win::DestroyIcon(icon);
        icon = nullptr;
    }
}
