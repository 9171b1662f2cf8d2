/*
 * Turns the text of an accelerator table into ACCEL entries, one per script line of the form key,
 * id and optional flags. The body is split into lines of tokens first, then each line is checked
 * for shape and its id, flags and key are read in that order. The first error stops the work: it
 * is reported with its line number, and the caller's list is left empty.
 */
#include "platform/menus/accelerator_script.h"

#include <cctype>
#include <string>

#include "platform/menus/virtual_key_names.h"

namespace win::menus {
namespace {

// Returns false in every case, so that a caller can report and give up in one return statement.
bool Fail(const ScriptLine& line, std::string message, ScriptError* error) {
    *error = {line.number, std::move(message)};
    return false;
}

bool ReadFlags(const ScriptLine& line, BYTE* flags, bool* ascii, ScriptError* error) {
    const auto& t = line.tokens;
    // Tokens 0 to 3 are the key, a comma, the id and a comma, so flags start at 4. Commas between
    // flags are skipped, which makes them optional.
    for (std::size_t i = 4; i < t.size(); ++i) {
        if (t[i].kind == Token::Kind::Comma)
            continue;
        const std::string& name = t[i].text;
        if (t[i].kind != Token::Kind::Word)
            return Fail(line, "expected a flag", error);
        if (name == "VIRTKEY") {
            *flags |= FVIRTKEY;
        } else if (name == "ASCII") {
            *ascii = true;
        } else if (name == "NOINVERT") {
            *flags |= FNOINVERT;
        } else if (name == "ALT") {
            *flags |= FALT;
        } else if (name == "SHIFT") {
            *flags |= FSHIFT;
        } else if (name == "CONTROL") {
            *flags |= FCONTROL;
        } else {
            return Fail(line, "unknown flag '" + name + "'", error);
        }
    }
    // Checked after the loop because flags may come in any order. ASCII sets no bit; it only
    // states the default and rules out VIRTKEY.
    if (*ascii && (*flags & FVIRTKEY))
        return Fail(line, "both ASCII and VIRTKEY", error);
    if (!(*flags & FVIRTKEY) && (*flags & (FSHIFT | FCONTROL)))
        return Fail(line, "SHIFT and CONTROL need VIRTKEY", error);
    return true;
}

bool ReadEvent(const ScriptLine& line, BYTE flags, WORD* key, ScriptError* error) {
    const Token& event = line.tokens[0];
    bool virtualKey = flags & FVIRTKEY;
    if (event.kind == Token::Kind::String) {
        const std::string& text = event.text;
        // A caret and a letter stand for a control character: "^C" or "^c" gives 3. With VIRTKEY
        // the same text fails below for having two characters.
        if (text.size() == 2 && text[0] == '^' && !virtualKey) {
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
            if (letter < 'A' || letter > 'Z')
                return Fail(line, "^ needs a letter", error);
            *key = static_cast<WORD>(letter - 'A' + 1);
            return true;
        }
        if (text.size() != 1)
            return Fail(line, "expected one character in quotes", error);
        unsigned char c = static_cast<unsigned char>(text[0]);
        if (virtualKey) {
            // Virtual key codes of letters and digits equal their uppercase ASCII codes, so "a"
            // with VIRTKEY gives 65, while without it the character stays 97.
            c = static_cast<unsigned char>(std::toupper(c));
            if (!std::isalnum(c))
                return Fail(line, "VIRTKEY takes a letter or digit", error);
        }
        *key = c;
        return true;
    }
    if (event.text.starts_with("VK_")) {
        if (!virtualKey)
            return Fail(line, event.text + " needs VIRTKEY", error);
        if (!LookupVirtualKey(event.text, key))
            return Fail(line, "unknown key '" + event.text + "'", error);
        return true;
    }
    // Anything else must be a number and is taken as the key as it is, with or without VIRTKEY.
    if (!ParseWord16(event.text, key))
        return Fail(line, "bad key '" + event.text + "'", error);
    return true;
}

// For example, the line "a", 100, VIRTKEY, CONTROL gives key 65, id 100 and the flags FVIRTKEY and
// FCONTROL.
bool ParseEntry(const ScriptLine& line, ACCEL* entry, ScriptError* error) {
    const auto& t = line.tokens;
    if (t.size() < 3 || t[1].kind != Token::Kind::Comma || t[2].kind != Token::Kind::Word ||
        (t.size() > 3 && t[3].kind != Token::Kind::Comma) || t[0].kind == Token::Kind::Comma ||
        t[0].kind == Token::Kind::Bar)
        return Fail(line, "expected key, id [, flags]", error);
    WORD id = 0;
    if (!ParseWord16(t[2].text, &id))
        return Fail(line, "bad command id '" + t[2].text + "'", error);
    BYTE flags = 0;
    bool ascii = false;
    // Flags are read before the key although they stand behind it, because VIRTKEY decides how the
    // key is understood.
    if (!ReadFlags(line, &flags, &ascii, error))
        return false;
    WORD key = 0;
    if (!ReadEvent(line, flags, &key, error))
        return false;
    *entry = {flags, key, id};
    return true;
}

}  // namespace

bool ParseAcceleratorScript(std::string_view body, std::vector<ACCEL>* entries,
                            ScriptError* error) {
    entries->clear();
    std::vector<ScriptLine> lines;
    if (!TokenizeScript(body, &lines, error))
        return false;
    for (const ScriptLine& line : lines) {
        const Token& first = line.tokens[0];
        bool bracket =
            first.kind == Token::Kind::Word && (first.text == "BEGIN" || first.text == "END" ||
                                                first.text == "{" || first.text == "}");
        // A BEGIN ... END around the entries, as resource compilers allow.
        if (bracket && line.tokens.size() == 1)
            continue;
        ACCEL entry;
        if (!ParseEntry(line, &entry, error)) {
            entries->clear();
            return false;
        }
        entries->push_back(entry);
    }
    return true;
}

}  // namespace win::menus
