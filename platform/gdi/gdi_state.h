// The drawing subsystem's process-wide state: the objects, device contexts
// and icons behind their handles, the stock objects, and what fonts cost to
// find and to realize. One instance, so a test can start afresh.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/base/handle_table.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_match.h"
#include "platform/gdi/icon_image.h"
#include "platform/gdi/objects.h"

namespace win::gdi {

inline constexpr int kStockCount = 17;

struct StockObjects {
    HGDIOBJ objects[kStockCount] = {};
    HBITMAP bitmap = nullptr;  // what a fresh memory DC holds
};

struct IconRecord {
    IconImage image;
    int loads = 1;
    bool permanent = false;
};

// A font request as Fontconfig answers it: lower-case face, weight, italic, pitch and family.
using FontMatchKey = std::tuple<std::string, int, bool, BYTE>;

struct GdiState {
    HandleTable<GdiObject> objects;
    HandleTable<DeviceContext> dcs;
    HandleTable<IconRecord> icons;
    std::optional<StockObjects> stock;  // made on first use
    // Fontconfig queries take milliseconds; programs create the same few fonts often.
    std::map<FontMatchKey, FontFile> matchedFonts;
    // The matches of earlier runs (font_match_cache.h), read on the first
    // match; it grows by each match made with Fontconfig.
    std::optional<std::map<FontMatchKey, FontFile>> savedMatches;
    // By LOGFONT bytes: fonts no object uses any more are freed; equal live requests share one.
    std::map<std::string, std::weak_ptr<RealizedFont>> realizedFonts;
};

// Inline, so the handle lookups on every drawing call stay as cheap as a
// table of their own. Never destroyed: static destructors elsewhere may
// still release handles.
inline GdiState& GdiSubsystem() {
    static auto* state = new GdiState;
    return *state;
}

// Deletes every device context, object and icon, the stock objects too, and
// forgets the fonts found. The window core and the menus hold device
// contexts and objects: reset them first.
void ResetGdiState();

}  // namespace win::gdi
