// The two Browse buttons: a directory for the configuration dialog's
// download directory, a program for an association's application.
#pragma once

#include <string>

#include "platform/base/types.h"

// The directory chooser titled "Directory Browser", starting at *directory
// (the field's text) or, when that names no directory, at the saved download
// directory. True with the chosen directory in *directory; false when the
// user cancelled or the path does not fit the field, which a message box
// then says.
bool BrowseForDirectory(win::HWND owner, std::string* directory);

// The open-file dialog titled "Browser", first in /usr/bin, later at the
// program chosen last in this run, listing every file first since Linux
// programs have no extension. True with the chosen program's full path, as
// the file system spells it, in *program; false as for the directory.
bool BrowseForProgram(win::HWND owner, std::string* program);

// The program Browse's file name: empty at program start, then the path
// chosen last, kept for the whole run.
struct ProgramBrowseState {
    char FileName[128] = "";
};
inline ProgramBrowseState ProgramBrowse;
