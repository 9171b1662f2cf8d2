// The places the file dialog offers where the original offered drives.
#pragma once

#include <string>
#include <vector>

namespace win::commdlg {

// Home, the download directory ($XDG_DOWNLOAD_DIR or ~/Downloads) when it
// exists, the dialog's first directory, and "/", without repeats.
std::vector<std::string> FileDialogPlaces(const std::string& firstDirectory);

// The place that holds directory most closely; -1 when none does.
int PlaceHolding(const std::vector<std::string>& places, const std::string& directory);

}  // namespace win::commdlg
