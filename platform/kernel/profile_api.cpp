// The private profile calls, with the original platform's results.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/directories.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_cache.h"

namespace win {
namespace {

bool IsNamed(LPCSTR file) {
    return file && file[0] != '\0';
}

// Cuts the text to size - 1 characters and adds the NUL, so size must be at least 1; at 0 the
// subtraction would wrap to a huge count. The result leaves the NUL out.
int CopyCut(std::string_view text, LPSTR buffer, int size) {
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// Every key name followed by a NUL, and one more NUL at the end; a list that
// does not fit is cut and its result is size - 2, as the original reports it.
int CopyKeyNames(const std::vector<std::string_view>& names, LPSTR buffer, int size) {
    std::string list;
    for (std::string_view name : names) {
        list += name;
        list += '\0';
    }
    std::size_t room = static_cast<std::size_t>(size);
    // The closing NUL needs one byte more than the list. Names "ab" and "c" make a list of 5
    // bytes: a buffer of 6 takes it whole and the result is 5.
    if (list.size() + 1 <= room) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<int>(list.size());
    }
    // One byte has no room for the double NUL, and room - 2 below would wrap.
    if (room < 2) {
        buffer[0] = '\0';
        return 0;
    }
    // With the same names and a buffer of 5, three bytes are copied, two NULs follow and the
    // result is 3.
    std::memcpy(buffer, list.data(), room - 2);
    buffer[room - 2] = '\0';
    buffer[room - 1] = '\0';
    return size - 2;
}

// Leading digits with an optional sign; a value beyond the int range is held at its bound.
int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        // Held one above INT_MAX, so that "-2147483648" still comes out exact, and a long run of
        // digits cannot overflow the long long.
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-number);
    return static_cast<int>(std::min<long long>(number, INT_MAX));
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size,
                            LPCSTR file) {
    if (!buffer || size <= 0)
        return 0;
    std::string_view fallback = defaultText ? defaultText : "";
    if (!section || !IsNamed(file))
        return CopyCut(fallback, buffer, size);
    kernel::ProfileDocument& document = kernel::CachedProfile(kernel::ProfilePath(file));
    // A null key asks for the list of key names; the default text plays no part here, even when
    // the section is absent.
    if (!key)
        return CopyKeyNames(document.KeyNames(section), buffer, size);
    const std::string* value = document.Find(section, key);
    return CopyCut(value ? std::string_view(*value) : fallback, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    if (!section || !key || !IsNamed(file))
        return static_cast<UINT>(defaultValue);
    // The default stands in only for an absent key. A value without leading digits, such as "yes",
    // gives 0, and "12px" gives 12.
    const std::string* value = kernel::CachedProfile(kernel::ProfilePath(file)).Find(section, key);
    return static_cast<UINT>(value ? LeadingNumber(*value) : defaultValue);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    // This must come before the check for a null section, which would otherwise turn a flush
    // request away.
    if (!section && !key && !value) {
        int error = IsNamed(file) ? kernel::FlushProfile(kernel::ProfilePath(file))
                                  : kernel::FlushAllProfiles();
        errno = error;
        return error ? FALSE : TRUE;
    }
    if (!section || !IsNamed(file))
        return FALSE;
    kernel::ProfileDocument& document = kernel::CachedProfile(kernel::ProfilePath(file));
    // A null key removes the section whatever the value is. Removing something absent also counts
    // as success.
    if (!key) {
        document.RemoveSection(section);
        return TRUE;
    }
    if (!value) {
        document.RemoveKey(section, key);
        return TRUE;
    }
    return document.Set(section, key, value) ? TRUE : FALSE;
}

}  // namespace win
