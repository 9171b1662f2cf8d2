/*
 * Checks the operation and the directory, has PlanLaunch choose a command line and passes that to
 * SpawnDetached. Every outcome, success or failure, comes back as a small number inside the
 * HINSTANCE, to be compared with 32 and never used as a handle.
 */
#include <sys/stat.h>

#include <cctype>
#include <string_view>

#include "platform/shellexec/launch_plan.h"
#include "platform/shellexec/shellapi.h"
#include "platform/shellexec/spawn_detached.h"

namespace win {

namespace {

bool IsOpen(LPCSTR operation) {
    if (!operation || !operation[0])
        return true;
    const std::string_view open = "open";
    std::string_view given(operation);
    if (given.size() != open.size())
        return false;
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(given[i])) != open[i])
            return false;
    }
    return true;
}

HINSTANCE Result(UINT code) {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(code));
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       int) {
    if (!IsOpen(operation))
        return Result(SE_ERR_NOASSOC);
    const std::string where = directory ? directory : "";
    // Tested up front so that a bad directory gives SE_ERR_PNF and not an error that seems to
    // concern the program.
    if (!where.empty() && !IsDirectory(where))
        return Result(SE_ERR_PNF);
    const shellexec::LaunchPlan plan =
        shellexec::PlanLaunch(file ? file : "", parameters ? parameters : "", where);
    // An empty argv means that the plan carries an error code instead.
    if (plan.argv.empty())
        return Result(plan.error);
    return Result(shellexec::SpawnDetached(plan.argv, where));
}

}  // namespace win
