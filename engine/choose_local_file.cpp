#include "engine/choose_local_file.h"

#include "engine/engine_ui.h"
#include "engine/notifications.h"
#include "engine/save_prompt.h"
#include "engine/temporary_files.h"
#include "gopher/local_file_name.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/files.h"
#include "resources/resource_ids.h"

namespace {

// A name this run did not create is the user's: viewing must not replace it.
bool FreeForViewing(const std::string& path) {
    return IsTemporaryFile(path) || !PathExists(path);
}

bool ConfirmReplace(const std::string& path) {
    const std::string question = path + " already exists.\nDo you want to replace it?";
    return win::MessageBox(CurrentEngineUi().ownerWindow(), question.c_str(), "Save File As...",
                           win::MB_YESNO | win::MB_ICONEXCLAMATION) == win::IDYES;
}

// The dialog's answer with the extension of the chosen filter's association;
// empty when cancelled.
std::string AskForName(const LocalFilePlan& plan, SaveMode save) {
    SavePrompt prompt;
    prompt.filters = plan.filters;
    prompt.filterIndex = plan.filterIndex;
    const std::string suggested = plan.suggestedName();
    prompt.suggestedName = suggested;
    prompt.title = save == SaveMode::Keep ? "Save File As..." : "Save Temporary File As...";
    const SaveAnswer answer = AskSaveFileName(prompt);
    if (!answer.confirmed)
        return {};
    const std::size_t association = static_cast<std::size_t>(answer.filterIndex) - 2;
    if (answer.filterIndex < 2 || association >= plan.typeAssociations.size())
        return answer.path;
    std::string path =
        WithFilterExtension(answer.path, plan.typeAssociations[association]->extension.view());
    // The dialog asked about the name as typed, not about this one.
    if (path != answer.path && !FreeForViewing(path) && !ConfirmReplace(path))
        return {};
    return path;
}

}  // namespace

bool PathExists(const std::string& path) {
    win::OFSTRUCT of;
    return win::OpenFile(path.c_str(), &of, win::OF_EXIST) != win::HFILE_ERROR;
}

std::string ChooseLocalFile(char type, std::string_view display, SaveMode save) {
    const LocalFilePlan plan = PlanLocalFile(type, display, save, CurrentEngineUi().associations());
    std::string path;
    bool usersOwnFile = false;
    if (plan.askUser) {
        path = AskForName(plan, save);
        if (path.empty()) {
            ShowStatus(kStatusIdleBanner);
            return {};
        }
        usersOwnFile = !FreeForViewing(path);
    } else {
        path = FreeVariant(CurrentEngineUi().downloadDirectory(), plan.baseName,
                           plan.defaultExtension, FreeForViewing);
    }
    // A file named to be kept, or one the user agreed to replace, is theirs:
    // it is not deleted at exit, and viewing does not write to it again.
    if (save == SaveMode::Keep)
        ForgetTemporaryFile(path);
    else if (!usersOwnFile)
        AddTemporaryFile(path);
    return path;
}
