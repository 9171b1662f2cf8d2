// The screen as the user sees it, written to a PNG file.
#pragma once

#include <string>

namespace win::automation {

// UI thread. False when the file cannot be written.
bool WriteScreenshot(const std::string& path);

}  // namespace win::automation
