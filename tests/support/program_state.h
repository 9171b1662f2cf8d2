// Every fixture starts from the program's process-wide state as a fresh
// process has it.
#pragma once

// Resets the engine's, the shell's, the views', the settings' and the
// dialogs' state (the program Browse's last choice among it) and
// forgets the profile files read so far. Lists they own are released by
// their owners first; this only forgets them.
void ResetProgramState();
