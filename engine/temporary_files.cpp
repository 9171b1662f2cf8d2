#include "engine/temporary_files.h"

#include "platform/files/files.h"

void AddTemporaryFile(std::string_view path) {
    if (IsTemporaryFile(path))
        return;
    auto* node = new TemporaryFile{std::string(path), nullptr};
    TemporaryFiles.tail->next = node;
    TemporaryFiles.tail = node;
}

bool IsTemporaryFile(std::string_view path) {
    for (const TemporaryFile* node = TemporaryFiles.head.next; node; node = node->next) {
        if (node->path == path)
            return true;
    }
    return false;
}

void ForgetTemporaryFile(std::string_view path) {
    TemporaryFile* before = &TemporaryFiles.head;
    while (before->next && before->next->path != path)
        before = before->next;
    TemporaryFile* node = before->next;
    if (!node)
        return;
    before->next = node->next;
    if (TemporaryFiles.tail == node)
        TemporaryFiles.tail = before;
    delete node;
}

void DeleteTemporaryFiles() {
    TemporaryFile* node = TemporaryFiles.head.next;
    while (node) {
        TemporaryFile* next = node->next;
        win::RemoveFile(node->path.c_str());
        delete node;
        node = next;
    }
    TemporaryFiles.head.next = nullptr;
    TemporaryFiles.tail = &TemporaryFiles.head;
}
