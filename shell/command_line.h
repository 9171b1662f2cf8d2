// The start-up command line: -N, -H, -P, -S and -T, or a gopher:// URL, name
// the server that the first fetch (and New Gopher) connects to, and switch
// connecting on.
#pragma once

#include <string_view>

// Resets the current server (description "Empty", no host, port 70, no
// selector, type '1'), sets Connect and reads the options from text into
// Settings. A value runs from right after its option letter up to the next
// blank; values longer than their fields are cut to them.
//
// A word that is a gopher:// URL sets the server first, with its host as
// the description, and the letter options then win over it. A URL that
// cannot be used is skipped and the reason returned (empty otherwise); when
// the line holds nothing else, the settings are left as they were.
std::string_view ReadCommandLine(const char* text);
