// Registration of the resources compiled from resources/tunnelix.rc.
#pragma once

// Makes the program's icons, cursors, menu, accelerators, strings and help
// topics visible to the loaders; call it before the first load.
void RegisterTunnelixResources();
