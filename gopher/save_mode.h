// Whether a document is opened to be viewed or to be kept. A viewed copy is
// named without asking when the associations allow it and deleted at exit;
// a kept one is named in the Save dialog and stays the user's.
#pragma once

#include <cstdint>

enum class SaveMode : std::int16_t {
    View = 0,
    Keep = 1,
};
