// The Save dialogs the engine shows: naming a document (ChooseLocalFile) and
// keeping a long text (the long-text switch). Both are the common Save
// dialog owned by the main window, opening in the download directory with
// the help button, no read-only box and the overwrite prompt.
#pragma once

#include <string>
#include <string_view>

struct SavePrompt {
    // Pairs of description and pattern, each ended by NUL, then one more NUL.
    std::string_view filters;
    int filterIndex = 1;
    std::string_view suggestedName;
    // Null for the dialog's own title.
    const char* title = nullptr;
};

struct SaveAnswer {
    bool confirmed = false;
    std::string path;
    int filterIndex = 1;
};

SaveAnswer AskSaveFileName(const SavePrompt& prompt);
