/*
 * Turns a server's display string into a local file name and plans how to save it. PlanLocalFile
 * reduces the string to a base name and an extension hint, then walks the association list once to
 * build the filters, settle the default extension and decide whether to ask the user. The other
 * path functions work on text alone, with '/' as the separator.
 */
#include "gopher/local_file_name.h"

#include <algorithm>
#include <cctype>

#include "gopher/program_label.h"

namespace {

constexpr std::size_t kBaseNameLength = 8;
// Counts the leading dot, so at most three characters follow it.
constexpr std::size_t kHintLength = 4;
// An empty display string would otherwise name the download directory itself.
constexpr const char* kNamelessBase = "untitled";

char Lower(char c) {
    // tolower is undefined for a negative char other than EOF, hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}
std::string Uppered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Upper);
    return out;
}

bool IsAsciiAlphanumeric(char c) {
    // Explicit ranges keep the answer independent of the locale, unlike isalnum.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void AddFilter(std::string& filters, std::string_view description, std::string_view pattern) {
    filters.append(description);
    filters.push_back('\0');
    filters.append(pattern);
    filters.push_back('\0');
}

void AddAssociationFilter(std::string& filters, const Association& association) {
    const std::string_view extension = association.extension.view();
    AddFilter(filters,
              ProgramLabel(association.application.view()) + " (*." + Uppered(extension) + ")",
              "*." + Lowered(extension));
}

}  // namespace

std::string ExtensionHint(std::string_view display) {
    const std::size_t dot = display.find('.');
    if (dot == std::string_view::npos)
        return {};
    // The hint ends a path in the download directory: a server's '/' or
    // ".." must not lead the file out of it.
    std::string hint = ".";
    for (const char c : display.substr(dot + 1, kHintLength - 1)) {
        if (IsAsciiAlphanumeric(c))
            hint += Lower(c);
    }
    return hint;
}

std::string BaseName(std::string_view display) {
    if (display.empty())
        return kNamelessBase;
    // The cut comes before the dot search: "annual.report" becomes "annual.r" and then "annual". A
    // leading dot is not cut at but turns into '_' below, so the base never ends up empty.
    std::string base(display.substr(0, kBaseNameLength));
    const std::size_t dot = base.find('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    for (char& c : base) {
        if (!IsAsciiAlphanumeric(c))
            c = '_';
    }
    return base;
}

LocalFilePlan PlanLocalFile(char type, std::string_view display, SaveMode save,
                            const Association* associations) {
    LocalFilePlan plan;
    plan.baseName = BaseName(display);
    plan.extensionHint = ExtensionHint(display);
    AddFilter(plan.filters, "(specified)", "*.*");

    bool matched = false;
    std::string lastCandidate;
    for (const Association* a = associations ? associations->next : nullptr; a; a = a->next) {
        if (a->type != type)
            continue;
        plan.typeAssociations.push_back(a);
        std::string candidate(1, '.');
        candidate.append(a->extension.view());
        // The hint is already lower case, so the candidate is lowered to match. When several
        // match, the last one sets the default extension and the index.
        if (!plan.extensionHint.empty() && Lowered(candidate) == plan.extensionHint) {
            matched = true;
            plan.defaultExtension = candidate;
            // Filters count from 1 and "(specified)" is the first, so the first association of the
            // type gets 2.
            plan.filterIndex = static_cast<int>(plan.typeAssociations.size()) + 1;
        }
        AddAssociationFilter(plan.filters, *a);
        lastCandidate = candidate;
    }
    // Each entry already ends in a NUL; this extra one marks the end of the list.
    plan.filters.push_back('\0');

    // Without a match, the type's last association supplies the default.
    if (!matched)
        plan.defaultExtension = plan.typeAssociations.empty() ? plan.extensionHint : lastCandidate;
    plan.askUser = save == SaveMode::Keep || (plan.typeAssociations.size() >= 2 && !matched);
    return plan;
}

std::string DownloadPath(std::string_view directory, std::string_view baseName,
                         std::string_view extension) {
    std::string path(directory);
    // No directory at all means the working directory, never the root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += baseName;
    if (extension.empty() || extension.front() != '.')
        path += '.';
    path += extension;
    return path;
}

std::string_view FileNamePart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FileExtension(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string WithFilterExtension(std::string_view path, std::string_view extension) {
    // A dot in a directory name must not count: in "/tmp/v1.2/readme" the last dot is at 7 but the
    // name starts at 10, so the extension is appended.
    const std::size_t nameStart = path.size() - FileNamePart(path).size();
    const std::size_t dot = path.rfind('.');
    std::string chosen(path);
    if (dot == std::string_view::npos || dot < nameStart)
        chosen += '.';
    else
        chosen.resize(dot + 1);
    chosen += extension;
    return chosen;
}
