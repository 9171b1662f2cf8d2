// The start-up command line: -N, -H, -P, -S and -T name the server that the
// first fetch (and New Gopher) connects to, and switch connecting on.
#pragma once

// Resets the current server (description "Empty", no host, port 70, no
// selector, type '1'), sets Connect and reads the options from text into
// Settings. A value runs from right after its option letter up to the next
// blank; values longer than their fields are cut to them.
void ReadCommandLine(const char* text);
