/*
 * Supplies the built-in file associations as a fixed table and appends a freshly allocated node
 * for each row to a linked list of associations.
 */
#include "shell/builtin_associations.h"
#include "shell/settings.h"

namespace {

struct BuiltInAssociation {
    const char* extension;
    char type;
    const char* application;
    int execute;
};

// Row order becomes list order. The declared count must match the rows: a larger one would append
// zeroed rows with null strings.
const BuiltInAssociation kBuiltIn[kBuiltInAssociationCount] = {
    {"TXT", '0', "notepad.exe", 1},
    {"HQX", '4', "", 0},
    {"EXE", '5', "", 0},
    {"ZIP", '5', "", 0},
    {"UUE", '6', "wincode.exe", 1},
    {"", '8', kBuiltInTerminalCommand, 1},
    {"GIF", 'g', "lview31.exe", 1},
    {"GIF", 'I', "lview31.exe", 1},
    {"JPG", 'I', "lview31.exe", 1},
    {"WAV", 's', "soundrec.exe", 1},
    {"MPG", ';', "dmwf.exe", 1},
    {"MOV", ';', "player.exe", 1},
};

}  // namespace

// Needs a real node to link behind; returns the new tail.
Association* AppendBuiltInAssociations(Association* last) {
    for (const BuiltInAssociation& row : kBuiltIn) {
        auto* node = new Association;
        node->extension = row.extension;
        node->type = row.type;
        node->application = row.application;
        node->execute = row.execute;
        last->next = node;
        last = node;
    }
    return last;
}
