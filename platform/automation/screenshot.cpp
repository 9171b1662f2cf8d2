/*
 * Passes the composed screen straight to the PNG writer and returns its result unchanged.
 */
#include "platform/automation/screenshot.h"

#include "platform/base/host.h"
#include "platform/gdi/png.h"

namespace win::automation {

bool WriteScreenshot(const std::string& path) {
    return gdi::WritePng(host::ComposeScreen(), path.c_str());
}

}  // namespace win::automation
