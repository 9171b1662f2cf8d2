// Index search needs its dialog, which is not built yet: say so plainly.
#include "engine/notifications.h"
#include "engine/status_ids.h"
#include "shell/search_words.h"

int AskSearchWords() {
    ShowStatus(kStatusNotImplemented);
    return -1;
}
