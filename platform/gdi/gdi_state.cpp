#include "platform/gdi/gdi_state.h"

namespace win::gdi {
namespace {

// Record by record, not replaced, so the generations go on and an old
// handle never names a new object.
template <typename Table>
void RemoveAll(Table& table) {
    for (auto handle : table.handles())
        table.remove(handle);
}

}  // namespace

void ResetGdiState() {
    GdiState& state = GdiSubsystem();
    RemoveAll(state.dcs);
    RemoveAll(state.objects);
    RemoveAll(state.icons);
    state.stock.reset();
    state.matchedFonts.clear();
    state.savedMatches.reset();
    state.realizedFonts.clear();
}

}  // namespace win::gdi
