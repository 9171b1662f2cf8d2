// The phone-book fields a CSO server describes in its "fields" reply, as a
// list behind a head node that is never a field.
#pragma once

#include <cstdint>

#include "gopher/fixed_string.h"

struct CsoField {
    // The server's field number; the lookup form reuses it for the field's
    // position in its first criterion list.
    std::int16_t number = 0;
    FixedString<26> name;
    std::int16_t isDefault = 0;
    std::int16_t indexed = 0;
    std::int16_t lookup = 0;
    std::int16_t isPublic = 0;
    std::int16_t localPublic = 0;
    CsoField* next = nullptr;
};

// A head node with no fields after it; null when memory ran out.
CsoField* NewCsoFieldList();

// Frees the head and every field after it.
void ReleaseCsoFieldList(CsoField* head);
