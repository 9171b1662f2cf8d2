// A fresh directory under $TMPDIR (or /tmp when that is unset or empty) for
// one test; the test removes it.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

// Empty when no directory could be made.
inline std::string MakeTemporaryDirectory(const char* prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}
