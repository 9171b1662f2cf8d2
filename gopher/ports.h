// The ports a Gopher client knows without being told.
#pragma once

// Where a Gopher server listens unless a menu, a URL or the user says otherwise.
inline constexpr int kGopherPort = 70;
// The highest TCP port; no port field takes more.
inline constexpr int kHighestPort = 65535;
