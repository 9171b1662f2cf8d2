// Index search needs its dialog, which is not built yet: say so plainly.
#include "engine/notifications.h"
#include "engine/search_words.h"
#include "resources/resource_ids.h"

int AskSearchWords() {
    ShowStatus(kStatusNotImplemented);
    return -1;
}
