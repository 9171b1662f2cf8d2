/*
 * Wraps the profile calls so that callers deal in std::string, int and 0/1 switches. The typed
 * readers and writers go through the text or integer helpers, and written values are reported as
 * stored or failed only by FlushProfileFile. Key listing and number parsing stand apart from
 * these.
 */
#include "shell/profile_access.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/kernel/directories.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/kernel.h"

std::string ReadProfileText(const char* file, const char* section, const char* key,
                            const char* fallback, int width) {
    // The width counts the terminating NUL, so a width of 10 yields at most nine characters.
    std::vector<char> buffer(static_cast<std::size_t>(width));
    int length = win::GetPrivateProfileString(section, key, fallback, buffer.data(), width, file);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

int ReadProfileInt(const char* file, const char* section, const char* key, int fallback) {
    return static_cast<int>(win::GetPrivateProfileInt(section, key, fallback, file));
}

int ReadProfileSwitch(const char* file, const char* section, const char* key) {
    return ReadProfileText(file, section, key, "FALSE", 10) == "TRUE" ? 1 : 0;
}

void WriteProfileText(const char* file, const char* section, const char* key,
                      std::string_view value) {
    // The copy supplies the terminating NUL a string_view may lack. An empty value still passes a
    // non-null pointer, which writes an empty value; a null one would delete the key.
    win::WritePrivateProfileString(section, key, std::string(value).c_str(), file);
}

void WriteProfileInt(const char* file, const char* section, const char* key, int value) {
    WriteProfileText(file, section, key, std::to_string(value));
}

void WriteProfileSwitch(const char* file, const char* section, const char* key, int on) {
    WriteProfileText(file, section, key, on ? "TRUE" : "FALSE");
}

int FlushProfileFile(const char* file) {
    if (win::WritePrivateProfileString(nullptr, nullptr, nullptr, file))
        return 0;
    // EIO stands in when errno is 0, so a failure can never be returned as success.
    return errno ? errno : EIO;
}

void RemoveAbandonedSaves(const char* file) {
    win::kernel::RemoveAbandonedTemporaries(win::kernel::ProfilePath(file).c_str());
}

std::vector<std::string> ReadProfileKeyNames(const char* file, const char* section) {
    // The layer cuts a list that does not fit and then reports size - 2.
    // Each try lists the whole section again, so the first holds the keys
    // of a thousand bookmarks and a retry grows by four.
    std::vector<char> buffer(64 * 1024);
    int length = 0;
    for (;;) {
        const int size = static_cast<int>(buffer.size());
        length = win::GetPrivateProfileString(section, nullptr, "", buffer.data(), size, file);
        if (length < size - 2)
            break;
        buffer.resize(buffer.size() * 4);
    }
    std::vector<std::string> names;
    // The names lie end to end, each closed by a NUL: "A", NUL, "BC", NUL gives two names, with
    // steps of 2 and 3 bytes. An empty name or the reported length ends the walk.
    for (const char* name = buffer.data(); name < buffer.data() + length && *name;
         name += names.back().size() + 1)
        names.emplace_back(name);
    return names;
}

std::string NumberedKey(const char* word, int number) {
    return word + std::to_string(number);
}

int ReadProfileCount(const char* file, const char* section, const char* key) {
    return std::clamp(ReadProfileInt(file, section, key, 0), 0, 32767);
}

int LeadingNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    long long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping after each digit keeps the product far inside long long however many digits
        // follow. "-2147483648" therefore gives -2147483647, and " -12ab" gives -12.
        number = std::min(number * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX));
    }
    return static_cast<int>(negative ? -number : number);
}
