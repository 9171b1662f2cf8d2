// Which association a received file (or a terminal item's host) goes to.
#pragma once

#include <string_view>

#include "gopher/association.h"

// The first association of the type whose extension equals the file's
// (ignoring case) or is empty; null when there is none. associations is the
// list's head node.
const Association* FindLaunchAssociation(const Association* associations, char type,
                                         std::string_view fileName);
