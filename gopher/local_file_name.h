// How a document's local file is named: the 8-character base name and the
// extension hint from its display string, the Save dialog's filters from the
// associations of its type, and the path in the download directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gopher/association.h"
#include "gopher/save_mode.h"

struct LocalFilePlan {
    std::string baseName;
    std::string extensionHint;
    // With its dot, or empty.
    std::string defaultExtension;
    // Pairs of description and pattern, each ended by NUL, then one more NUL.
    std::string filters;
    // 1 is "(specified)"; filter k + 1 belongs to typeAssociations[k - 1].
    int filterIndex = 1;
    std::vector<const Association*> typeAssociations;
    bool askUser = false;

    std::string suggestedName() const { return baseName + defaultExtension; }
};

// The display string from its first '.', lower-cased, at most 4 characters,
// of which only ASCII letters and digits follow the '.'.
std::string ExtensionHint(std::string_view display);
// The first 8 characters, cut before a '.' that is not the first, with
// everything but ASCII letters and digits made '_'; "untitled" for an empty one.
std::string BaseName(std::string_view display);

// associations is the list's head node (it carries no association).
LocalFilePlan PlanLocalFile(char type, std::string_view display, SaveMode save,
                            const Association* associations);

// directory, a '/' unless it ends with one (or is empty), the base name, a '.' unless the
// extension begins with one, and the extension.
std::string DownloadPath(std::string_view directory, std::string_view baseName,
                         std::string_view extension);

// The path with "-2", "-3", ... after the base name, the first for which
// isFree holds; the path itself when it does.
template <typename IsFree>
std::string FreeVariant(std::string_view directory, std::string_view baseName,
                        std::string_view extension, IsFree isFree);

// The name after its directory.
std::string_view FileNamePart(std::string_view path);
// The file name's text after its last '.', empty when it has none: the same
// extension WithFilterExtension replaces.
std::string_view FileExtension(std::string_view path);

// A name chosen in the Save dialog with a filter's extension put in place of
// the name's own (after its last '.'; a '.' is added when it has none).
std::string WithFilterExtension(std::string_view path, std::string_view extension);

template <typename IsFree>
std::string FreeVariant(std::string_view directory, std::string_view baseName,
                        std::string_view extension, IsFree isFree) {
    std::string path = DownloadPath(directory, baseName, extension);
    for (int suffix = 2; !isFree(path); ++suffix) {
        path = DownloadPath(directory, std::string(baseName) + "-" + std::to_string(suffix),
                            extension);
    }
    return path;
}
