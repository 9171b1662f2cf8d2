/*
 * Keeps the list of viewed files in Engine.TemporaryFiles, a singly linked list that owns its
 * nodes. Adding appends at the tail, forgetting unlinks a node but leaves its file on disk, and
 * the final deletion removes both.
 */
#include "engine/temporary_files.h"

#include <filesystem>

#include "engine/engine_state.h"
#include "platform/files/files.h"

void AddTemporaryFile(std::string_view path) {
    // This compares spelling only, so two spellings of one file may both be listed;
    // ForgetTemporaryFile therefore goes through the whole list.
    if (IsTemporaryFile(path))
        return;
    auto* node = new TemporaryFile{std::string(path), nullptr};
    TemporaryFileList& list = Engine.TemporaryFiles;
    (list.tail ? list.tail : &list.head)->next = node;
    list.tail = node;
}

bool IsTemporaryFile(std::string_view path) {
    for (const TemporaryFile* node = Engine.TemporaryFiles.head.next; node; node = node->next) {
        if (node->path == path)
            return true;
    }
    return false;
}

void ForgetTemporaryFile(std::string_view path) {
    const std::string file(path);
    TemporaryFileList& list = Engine.TemporaryFiles;
    TemporaryFile* before = &list.head;
    while (TemporaryFile* node = before->next) {
        if (!SameFile(node->path, file)) {
            before = node;
            continue;
        }
        before->next = node->next;
        // Without this, tail would point at the deleted node and the next append would write
        // through it.
        if (list.tail == node)
            list.tail = before == &list.head ? nullptr : before;
        delete node;
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // On an error, such as a missing file, equivalent returns false instead of throwing, which
    // leaves only the exact spelling to match.
    return a == b || std::filesystem::equivalent(a, b, error);
}

void DeleteTemporaryFiles() {
    TemporaryFileList& list = Engine.TemporaryFiles;
    TemporaryFile* node = list.head.next;
    while (node) {
        TemporaryFile* next = node->next;
        win::RemoveFile(node->path.c_str());
        delete node;
        node = next;
    }
    list.head.next = nullptr;
    list.tail = nullptr;
}
