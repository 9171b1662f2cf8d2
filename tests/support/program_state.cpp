#include "tests/support/program_state.h"

#include "dialogs/association_dialog.h"
#include "dialogs/browse_buttons.h"
#include "dialogs/configuration_dialog.h"
#include "engine/engine_state.h"
#include "platform/kernel/profile_cache.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "views/view_state.h"

// Assigns a freshly constructed value to each global, so members return to their initial values;
// the profile cache lives elsewhere and is dropped by its own call.
void ResetProgramState() {
    Engine = EngineState{};
    Shell = ShellState{};
    View = ViewState{};
    Settings = AppSettings{};
    Configuration = ConfigurationDialogState{};
    EditedAssociation = Association{};
    ProgramBrowse = ProgramBrowseState{};
    win::kernel::DiscardProfileCache();
}
