// The files named while viewing (Engine.TemporaryFiles): kept on disk while
// the program runs so the applications that opened them can read them,
// deleted when it ends.
#pragma once

#include <string>
#include <string_view>

struct TemporaryFile {
    std::string path;
    TemporaryFile* next = nullptr;
};

struct TemporaryFileList {
    // Head node: carries no file; its next is the first.
    TemporaryFile head;
    // The last node; null while the list is empty, so that a list reset by
    // assignment never points into the list it was copied from.
    TemporaryFile* tail = nullptr;
};

// Appends the path at the tail; a path already listed is not listed twice.
void AddTemporaryFile(std::string_view path);
bool IsTemporaryFile(std::string_view path);
// Takes every listed name of the path's file off the list: the file has
// become the user's.
void ForgetTemporaryFile(std::string_view path);
// Whether both names lead to one file, however they are written.
bool SameFile(const std::string& a, const std::string& b);
// Deletes every listed file and empties the list; the shell calls it once
// the main window closes.
void DeleteTemporaryFiles();
