// The face names the layer can render, for font pickers: every family
// Fontconfig knows, with the classic names the program and its settings use
// ("MS Sans Serif", "Helv", "Courier", "Times New Roman", ...), which map to
// installed families when text is drawn.
#pragma once

#include <string>
#include <vector>

namespace win::gdi {

// Sorted without regard to case, each name once.
std::vector<std::string> FontFamilyNames();

}  // namespace win::gdi
