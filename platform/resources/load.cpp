// LoadIcon, LoadCursor, LoadBitmap, LoadString and the cursor images for
// the host.
#include <cstring>
#include <map>
#include <string>

#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/icon_image.h"
#include "platform/resources/bundle_registry.h"
#include "platform/resources/resource_state.h"
#include "platform/resources/xpm.h"

// Generated from system/system.rc by the resource compiler.
void RegisterSystemResources();

namespace win::res {
namespace {

// The flag is set before the bundle is registered, so a load made during registration would return
// here instead of registering again. It lives in the resource state, not in a local static, so a
// fresh state asks for the bundle anew.
void EnsureSystemResources() {
    bool& requested = ResourceSubsystem().systemRequested;
    if (requested)
        return;
    requested = true;
    RegisterSystemResources();
}

bool LoadXpm(const Found& found, XpmImage* image) {
    std::string_view bytes;
    return FileBytes(found, &bytes) && ParseXpm(bytes, image, nullptr);
}

// Icons and cursors are shared per resource: a second load counts on the
// handle of the first while it lives.
HICON LoadSharedImage(std::string_view type, HINSTANCE instance, LPCSTR name) {
    bool system = instance == nullptr;
    if (system)
        EnsureSystemResources();
    Found found;
    if (!FindEntry(type, name, system, &found))
        return nullptr;
    // The key is the script entry, not the name asked for, so different spellings that find the
    // same entry share one handle. When RetainIcon refuses the remembered handle, the image is
    // decoded again and the new handle replaces the old one in the map.
    std::map<const ScriptEntry*, HICON>& loaded = ResourceSubsystem().loaded;
    auto it = loaded.find(found.entry);
    if (it != loaded.end() && gdi::RetainIcon(it->second))
        return it->second;
    XpmImage xpm;
    if (!LoadXpm(found, &xpm))
        return nullptr;
    gdi::IconImage image;
    image.width = xpm.width;
    image.height = xpm.height;
    image.hotX = xpm.hotX;
    image.hotY = xpm.hotY;
    image.argb = std::move(xpm.argb);
    HICON icon = gdi::CreateIconFromImage(std::move(image), system);
    if (icon)
        loaded[found.entry] = icon;
    return icon;
}

}  // namespace

bool GetCursorImage(HCURSOR cursor, host::CursorImage* image) {
    const gdi::IconImage* icon = gdi::FindIconImage(reinterpret_cast<HICON>(cursor));
    if (!icon || !image)
        return false;
    image->width = icon->width;
    image->height = icon->height;
    image->hotX = icon->hotX;
    image->hotY = icon->hotY;
    image->argb = icon->argb;
    return true;
}

}  // namespace win::res

namespace win {

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    return res::LoadSharedImage("ICON", instance, name);
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    return reinterpret_cast<HCURSOR>(res::LoadSharedImage("CURSOR", instance, name));
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    if (!instance)
        return nullptr;
    res::Found found;
    res::XpmImage xpm;
    if (!res::FindEntry("BITMAP", name, false, &found) || !res::LoadXpm(found, &xpm)) {
        return nullptr;
    }
    // A bitmap has no transparency: None shows as the window colour.
    Surface pixels(xpm.width, xpm.height);
    // A non-zero top byte keeps the low 24 bits, so 0xFF102030 becomes 0x102030, while 0x00000000
    // becomes 0xFFFFFF. One index serves both arrays, so the decoded image must hold as many
    // pixels as the surface.
    for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
        std::uint32_t p = xpm.argb[i];
        pixels.pixels[i] = (p >> 24) ? p & 0xFFFFFF : 0xFFFFFF;
    }
    return gdi::CreateBitmapFromSurface(std::move(pixels));
}

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int bufferMax) {
    if (!buffer || bufferMax <= 0)
        return 0;
    const std::string* text = res::FindString(id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    // bufferMax is at least 1 here, so the subtraction cannot go negative before the cast to
    // unsigned. With bufferMax 5, "Bookmark" is cut to the 4 bytes "Book" and the NUL takes the
    // fifth; with 1, only the NUL is written. The cut counts bytes, so it can split a multi-byte
    // character.
    std::size_t n = std::min(text->size(), static_cast<std::size_t>(bufferMax - 1));
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace win
