/*
 * Answers resource lookups from the bundles registered at run time. Registering parses a bundle's
 * script and indexes its entries under a string key made of the type and a number or name.
 * FindEntry builds the same key and searches either the system bundle or the program's bundles.
 * FindResource turns the entry into text: the bytes of an embedded file, or the body inside the
 * script. Results point into the bundles and the registry, so they are not to be used after
 * ResetResourceState.
 */
#include "platform/resources/bundle_registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/icon_image.h"
#include "platform/resources/resource_state.h"

namespace win::res {
namespace {

// The separator keeps numbers and names apart: type ICON with number 5 gives ICON#5, with the name
// 5 it gives ICON$5.
std::string KeyOf(std::string_view type, int id) {
    return std::string(type) + "#" + std::to_string(id);
}

std::string KeyOf(std::string_view type, std::string_view name) {
    return std::string(type) + "$" + std::string(name);
}

// The compiler has checked the script; a script that still fails here was
// not made by it, and its resources stay unknown.
std::unique_ptr<RegisteredBundle> Load(const Bundle* bundle) {
    auto r = std::make_unique<RegisteredBundle>();
    r->bundle = bundle;
    ScriptError error;
    if (!ParseScript(std::string_view(bundle->script, bundle->scriptLength), &r->script, &error)) {
        std::fprintf(stderr, "%s:%d: %s\n", bundle->scriptName, error.line, error.message.c_str());
        return nullptr;
    }
    for (const ScriptEntry& e : r->script.entries) {
        // A negative id marks an entry known by its name. The map points into script.entries,
        // which must not change once indexed; of two entries with the same key, the later one
        // wins.
        r->byKey[e.id >= 0 ? KeyOf(e.type, e.id) : KeyOf(e.type, e.name)] = &e;
    }
    for (const ScriptString& s : r->script.strings)
        r->strings[s.id] = &s.text;
    return r;
}

bool IsRegistered(const Bundle* bundle) {
    ResourceState& reg = ResourceSubsystem();
    if (reg.system && reg.system->bundle == bundle)
        return true;
    for (const auto& r : reg.program) {
        if (r->bundle == bundle)
            return true;
    }
    return false;
}

// "#123" names a numbered resource, as on the original platform.
std::string KeyOfName(std::string_view type, LPCSTR name) {
    // Such a pointer holds a 16-bit number, not an address, so this test must come before name is
    // read.
    if (IS_INTRESOURCE(name))
        return KeyOf(type, static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
    if (name[0] == '#' && name[1] != '\0') {
        char* end = nullptr;
        long id = std::strtol(name + 1, &end, 10);
        // The whole rest must be a number in range: #12 means resource 12, while #12a and #70000
        // are looked up as names.
        if (*end == '\0' && id >= 0 && id <= 65535)
            return KeyOf(type, static_cast<int>(id));
    }
    return KeyOf(type, std::string_view(name));
}

bool Lookup(const RegisteredBundle& r, const std::string& key, Found* found) {
    auto it = r.byKey.find(key);
    if (it == r.byKey.end())
        return false;
    found->bundle = r.bundle;
    found->entry = it->second;
    return true;
}

}  // namespace

// Never destroyed: static destructors elsewhere may still release handles.
ResourceState& ResourceSubsystem() {
    static auto* state = new ResourceState;
    return *state;
}

void ResetResourceState() {
    ResourceState& state = ResourceSubsystem();
    for (const auto& [entry, icon] : state.loaded)
        gdi::DestroyPermanentIcon(icon);
    state.program.clear();
    state.system.reset();
    state.systemRequested = false;
    state.loaded.clear();
}

void RegisterBundle(const Bundle* bundle) {
    if (!bundle || IsRegistered(bundle))
        return;
    // A script that does not parse registers nothing, so a later call with the same bundle tries
    // again.
    if (auto r = Load(bundle))
        ResourceSubsystem().program.push_back(std::move(r));
}

void RegisterSystemBundle(const Bundle* bundle) {
    if (!bundle || IsRegistered(bundle))
        return;
    // Takes the place of an earlier system bundle.
    ResourceSubsystem().system = Load(bundle);
}

bool FindEntry(std::string_view type, LPCSTR name, bool system, Found* found) {
    if (!name)
        return false;
    std::string key = KeyOfName(type, name);
    ResourceState& reg = ResourceSubsystem();
    // Neither side falls back on the other: a system lookup ignores the program's bundles, and a
    // program lookup ignores the system bundle.
    if (system)
        return reg.system && Lookup(*reg.system, key, found);
    // Newest first, so a bundle registered later overrides the same key in an earlier one.
    for (auto it = reg.program.rbegin(); it != reg.program.rend(); ++it) {
        if (Lookup(**it, key, found))
            return true;
    }
    return false;
}

bool FileBytes(const Found& found, std::string_view* bytes) {
    if (!found.entry || found.entry->path.empty())
        return false;
    for (std::size_t i = 0; i < found.bundle->fileCount; ++i) {
        const EmbeddedFile& f = found.bundle->files[i];
        if (found.entry->path == f.path) {
            *bytes = std::string_view(reinterpret_cast<const char*>(f.bytes), f.size);
            return true;
        }
    }
    return false;
}

// Searches the program's bundles only, newest first as in FindEntry. The string belongs to the
// registry; the caller must not free it.
const std::string* FindString(UINT id) {
    ResourceState& reg = ResourceSubsystem();
    for (auto it = reg.program.rbegin(); it != reg.program.rend(); ++it) {
        auto s = (*it)->strings.find(static_cast<int>(id));
        if (s != (*it)->strings.end())
            return s->second;
    }
    return nullptr;
}

bool FindResource(const char* type, LPCSTR name, ResourceText* text) {
    Found found;
    if (!type || !text || !FindEntry(type, name, false, &found))
        return false;
    const ScriptEntry& e = *found.entry;
    std::string_view bytes;
    if (FileBytes(found, &bytes)) {
        *text = {bytes.data(), bytes.size(), e.path.c_str(), 1};
        return true;
    }
    // An entry that names a file its bundle does not embed fails, rather than passing off its
    // script body as the content.
    if (!e.path.empty())
        return false;
    *text = {found.bundle->script + e.bodyOffset, e.bodyLength, found.bundle->scriptName,
             e.bodyLine};
    return true;
}

const char* FindResourceText(const char* type, int id, std::size_t* length) {
    // The cast to WORD keeps 16 bits, so without this check 65537 would find resource 1.
    if (id < 0 || id > 65535)
        return nullptr;
    ResourceText text;
    if (!FindResource(type, MAKEINTRESOURCE(static_cast<WORD>(id)), &text))
        return nullptr;
    // A script body is a slice of the whole script, so the length, not a zero byte, marks its end.
    if (length)
        *length = text.length;
    return text.text;
}

const char* FindResourceTextByName(const char* type, const char* name, std::size_t* length) {
    ResourceText text;
    if (!FindResource(type, name, &text))
        return nullptr;
    if (length)
        *length = text.length;
    return text.text;
}

}  // namespace win::res
