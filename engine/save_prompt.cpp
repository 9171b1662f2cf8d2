/*
 * Fills in the common Save dialog from a SavePrompt and returns the user's choice. The name buffer
 * serves both ways: it carries the suggestion in and the chosen path out.
 */
#include "engine/save_prompt.h"

#include <vector>

#include "engine/engine_ui.h"
#include "platform/commdlg/commdlg.h"

namespace {

// Room for any path the system allows: a long download directory must not
// turn a confirmed name into a refusal.
constexpr std::size_t kNameCapacity = 4096;

}  // namespace

SaveAnswer AskSaveFileName(const SavePrompt& prompt) {
    std::vector<char> name(kNameCapacity, '\0');
    // At most 4095 characters are copied into the zeroed buffer, so a terminating NUL remains even
    // after a longer suggestion.
    prompt.suggestedName.copy(name.data(), name.size() - 1);
    // Built from the whole view, the copy keeps the NULs between the pairs, which a copy through a
    // C string would cut at the first.
    const std::string filters(prompt.filters);
    const std::string directory = CurrentEngineUi().downloadDirectory();

    win::OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = CurrentEngineUi().ownerWindow();
    ofn.lpstrFilter = filters.c_str();
    ofn.nFilterIndex = static_cast<win::DWORD>(prompt.filterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<win::DWORD>(name.size());
    ofn.lpstrInitialDir = directory.c_str();
    ofn.lpstrTitle = prompt.title;
    ofn.Flags = win::OFN_SHOWHELP | win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;

    SaveAnswer answer;
    if (!win::GetSaveFileName(&ofn))
        return answer;
    answer.confirmed = true;
    answer.path = name.data();
    answer.filterIndex = static_cast<int>(ofn.nFilterIndex);
    return answer;
}
