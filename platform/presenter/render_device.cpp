/*
 * Scans the directory for a name starting with renderD; a directory that cannot be opened yields
 * no entries, hence false.
 */
#include "platform/presenter/render_device.h"

#include <filesystem>
#include <system_error>

namespace win::presenter {

bool HasRenderDevice(const char* directory) {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(directory, failed)) {
        if (entry.path().filename().string().starts_with("renderD"))
            return true;
    }
    return false;
}

}  // namespace win::presenter
