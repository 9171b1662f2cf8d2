// PNG files of surfaces: screenshots, and reading them back in tests.
#pragma once

#include "platform/base/surface.h"

namespace win::gdi {

// Writes an 8-bit RGB PNG. The file appears whole or not at all: it is
// written beside the target and renamed over it. False on any failure.
bool WritePng(const Surface& surface, const char* path);

// Reads any PNG into 0x00RRGGBB pixels (alpha dropped). False on failure.
bool ReadPng(const char* path, Surface* surface);

}  // namespace win::gdi
