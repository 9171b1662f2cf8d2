// Arbitrary bytes as a profile file: reading must never fail, and every
// change must come back unchanged after the file is written and read again,
// while every other key keeps its value.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/kernel/profile_document.h"
#include "tests/fuzz/require.h"

namespace {

using win::kernel::ProfileDocument;

// Lowers only A to Z, so bytes from 0x80 up stay as they are and the result does not depend on the
// locale. "Key" becomes "key".
std::string Folded(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return folded;
}

// Keys are folded so that two spellings of one name share a map entry, and maps compare equal
// whatever the order of keys in the file. A name that is listed but cannot be found breaks the
// run.
std::map<std::string, std::string> ValuesOf(const ProfileDocument& document,
                                            const std::string& section) {
    std::map<std::string, std::string> values;
    for (std::string_view key : document.KeyNames(section)) {
        const std::string* value = document.Find(section, key);
        Require(value != nullptr);
        values[Folded(key)] = *value;
    }
    return values;
}

// What a value reads back as: a C string, with line breaks made blanks.
std::string Stored(std::string value) {
    // Without a NUL, find gives npos and substr keeps the whole value.
    value = value.substr(0, value.find('\0'));
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::string section = input.ConsumeRandomLengthString(24);
    std::string key = input.ConsumeRandomLengthString(24);
    std::string value = input.ConsumeRandomLengthString(64);
    // Must come last, as it takes whatever the three strings before it left over.
    std::string file = input.ConsumeRemainingBytesAsString();

    ProfileDocument document = ProfileDocument::Parse(file);
    std::map<std::string, std::string> before = ValuesOf(document, section);
    // Checked before any change, so a loss in plain writing and reading is not put down to Set.
    Require(ValuesOf(ProfileDocument::Parse(document.Serialize()), section) == before);

    // A refusal is accepted only when the section or the key name is invalid. The value is never a
    // reason.
    if (!document.Set(section, key, value)) {
        Require(!ProfileDocument::IsValidSectionName(section) ||
                !ProfileDocument::IsValidKeyName(key));
        return 0;
    }
    ProfileDocument reread = ProfileDocument::Parse(document.Serialize());
    const std::string* written = reread.Find(section, key);
    Require(written && *written == Stored(value));
    std::map<std::string, std::string> after = ValuesOf(reread, section);
    // The key may be new or may have replaced an old value, so it is taken out of both maps. What
    // remains must be equal.
    after.erase(Folded(key));
    before.erase(Folded(key));
    Require(after == before);

    // Looking again after another write and read would also show a second entry for the same key
    // that the removal had left behind.
    Require(reread.RemoveKey(section, key));
    Require(ProfileDocument::Parse(reread.Serialize()).Find(section, key) == nullptr);
    return 0;
}
