#include "engine/temporary_files.h"

#include <filesystem>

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
    const std::string file(path);
    TemporaryFile* before = &TemporaryFiles.head;
    while (TemporaryFile* node = before->next) {
        if (!SameFile(node->path, file)) {
            before = node;
            continue;
        }
        before->next = node->next;
        if (TemporaryFiles.tail == node)
            TemporaryFiles.tail = before;
        delete node;
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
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
