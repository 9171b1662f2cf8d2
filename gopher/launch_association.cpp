/*
 * Walks the association list in order and returns the first entry that fits, so an entry with an
 * empty extension hides later ones of its type.
 */
#include "gopher/launch_association.h"

#include <strings.h>

#include "gopher/local_file_name.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes keep strncasecmp inside both views.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const Association* FindLaunchAssociation(const Association* associations, char type,
                                         std::string_view fileName) {
    const std::string_view extension = FileExtension(fileName);
    for (const Association* a = associations ? associations->next : nullptr; a; a = a->next) {
        if (a->type == type && (a->extension.empty() || SameIgnoringCase(a->extension, extension)))
            return a;
    }
    return nullptr;
}
