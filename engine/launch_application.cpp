/*
 * Finds the association for an item's type and file name, turns its command into a program with
 * parameters, and starts it through the desktop shell. The return value says only that an
 * association was found, so a failed start still gives 1 and shows on the status line.
 */
#include "engine/launch_application.h"

#include <cstdint>

#include "engine/engine_ui.h"
#include "engine/notifications.h"
#include "gopher/launch_association.h"
#include "gopher/launch_command.h"
#include "platform/shellexec/shellapi.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"

int LaunchApplication(const GopherItem& item, std::string_view fileName, SaveMode save) {
    const Association* association =
        FindLaunchAssociation(CurrentEngineUi().associations(), item.type, fileName);
    if (!association)
        return 0;
    // A kept file with nothing to run is still handled: 1 is returned and the status line stays as
    // it is.
    if (save == SaveMode::Keep && (association->execute == 0 || association->application.empty()))
        return 1;
    const LaunchCommand launch = BuildLaunchCommand(association->application, item, fileName);
    if (launch.serverOption) {
        ShowStatus(kStatusLaunchFailed);
        return 1;
    }
    const win::HINSTANCE started =
        win::ShellExecute(CurrentEngineUi().ownerWindow(), nullptr, launch.program.c_str(),
                          launch.parameters.c_str(), nullptr, win::SW_SHOWNORMAL);
    // Results of 32 or less are the platform's error codes.
    const bool failed = reinterpret_cast<std::uintptr_t>(started) <= 32;
    ShowStatus(failed ? kStatusLaunchFailed : kStatusIdleBanner);
    return 1;
}
