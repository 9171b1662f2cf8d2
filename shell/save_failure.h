// A settings or bookmark file that cannot be written is named to the user,
// with the reason, once; it is named again only after a save of it has
// succeeded and another one failed.
#pragma once

#include "resources/resource_ids.h"

// error is 0 or the errno of the failed save; shown is the file's own
// "already told" flag. Returns whether the save succeeded.
bool NoteSaveResult(const char* file, int error, int& shown);
