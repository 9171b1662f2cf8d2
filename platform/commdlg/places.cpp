/*
 * Builds the file dialog's list of places and finds the one a directory belongs to. The list's
 * order is the order of the add calls, and PlaceHolding returns an index into that same list.
 */
#include "platform/commdlg/places.h"

#include <algorithm>
#include <cstdlib>

#include "platform/commdlg/directory_listing.h"
#include "platform/commdlg/path_text.h"

namespace win::commdlg {

namespace {

// An empty variable counts as unset, and a relative one is completed from home.
std::string DownloadDirectory(const std::string& home) {
    const char* chosen = std::getenv("XDG_DOWNLOAD_DIR");
    if (chosen && chosen[0])
        return CompletePath(chosen, home);
    return home + "/Downloads";
}

bool Holds(const std::string& place, const std::string& directory) {
    if (place == "/")
        return true;
    // The '/' test keeps "/home/al" from holding "/home/albert". The root is handled above because
    // it already ends with its '/'.
    return directory == place || (directory.starts_with(place) && directory[place.size()] == '/');
}

}  // namespace

std::vector<std::string> FileDialogPlaces(const std::string& firstDirectory) {
    const std::string home = HomeDirectory();
    std::vector<std::string> places;
    // A repeated place keeps its earlier position.
    const auto add = [&](const std::string& place) {
        if (std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(place);
    };
    add(home);
    if (const std::string downloads = DownloadDirectory(home); IsDirectory(downloads))
        add(downloads);
    add(firstDirectory);
    add("/");
    return places;
}

int PlaceHolding(const std::vector<std::string>& places, const std::string& directory) {
    int best = -1;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The longest holder wins: "/home/al/Downloads/x" goes to "/home/al/Downloads" before
        // "/home/al" or "/".
        if (Holds(places[i], directory) &&
            (best < 0 || places[i].size() > places[static_cast<std::size_t>(best)].size())) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace win::commdlg
