// The four line lists an attribute reply fills, one per Gopher+ block.
// Each list ends with the empty node that would have been filled next, so
// a reader shows a node only when it has a successor.
#pragma once

#include <array>
#include <cstddef>

#include "gopher/fixed_string.h"

struct AttributeLine {
    FixedString<128> text;
    AttributeLine* next = nullptr;
};

enum class AttributeBlock : std::size_t { Info, Admin, Views, Abstract };
inline constexpr std::size_t kAttributeBlockCount = 4;

struct AttributeLists {
    // Null when the reply had no such block.
    std::array<AttributeLine*, kAttributeBlockCount> heads{};

    AttributeLine* operator[](AttributeBlock block) const {
        return heads[static_cast<std::size_t>(block)];
    }
};

// Frees every node of the four lists and clears their heads.
void ReleaseAttributeLists(AttributeLists& lists);
