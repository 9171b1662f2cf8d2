// A fuzz target's oracle: a broken property ends the run with the input kept.
#pragma once

#include <cstdlib>

inline void Require(bool condition) {
    if (!condition)
        std::abort();
}
