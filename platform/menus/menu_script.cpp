/*
 * Turns the text of a MENU resource into a menu bar with its nested pop-ups. The body is first
 * split into lines of tokens, then MenuParser goes through them by recursive descent, one
 * statement per line and one parseEntries call per open pop-up. All levels advance the same
 * cursor, next_. The first error stores its line and message and ends the parse, each level
 * destroying the menu it had made.
 */
#include "platform/menus/menu_script.h"

#include <string>
#include <vector>

#include "platform/menus/menus.h"

namespace win::menus {
namespace {

struct Option {
    const char* name;
    UINT flag;
};

// Names stand without the MF_ prefix, which lookupOption strips before comparing.
constexpr Option kOptions[] = {
    {"GRAYED", MF_GRAYED},
    {"INACTIVE", MF_DISABLED},
    {"DISABLED", MF_DISABLED},
    {"CHECKED", MF_CHECKED},
    {"HELP", MF_HELP},
    {"MENUBREAK", MF_MENUBREAK},
    {"MENUBARBREAK", MF_MENUBARBREAK},
};

// Good for one parse, as next_ is never rewound. It keeps a reference to the lines, which must
// outlive it, and writes through error without a null check.
class MenuParser {
  public:
    MenuParser(const std::vector<ScriptLine>& lines, ScriptError* error)
        : lines_(lines), error_(error) {}

    HMENU parseBar() {
        HMENU bar = CreateMenu();
        if (!bar)
            return fail(0, "out of menu handles");
        // The body may be wrapped in its own BEGIN ... END, as resource compilers allow.
        bool wrapped = !lines_.empty() && isBlockStart(lines_[0]);
        if (wrapped) {
            if (!expectAlone(lines_[0]))
                return destroyed(bar);
            ++next_;
        }
        // A wrapped body counts as nested, so its closing END is required and accepted.
        if (!parseEntries(bar, wrapped))
            return destroyed(bar);
        // Lines can be left over only after a wrapped body's END, since an unwrapped body succeeds
        // only by reading them all.
        if (next_ < lines_.size()) {
            failed(lines_[next_], "text after the menu's END");
            return destroyed(bar);
        }
        return bar;
    }

  private:
    // Reads statements into menu until its END (nested) or the end of the body.
    bool parseEntries(HMENU menu, bool nested) {
        while (next_ < lines_.size()) {
            // The line is consumed before it is handled, so parsePopup finds next_ already at the
            // first line of its own block. Each line must hold at least one token, as tokens[0] is
            // read unchecked.
            const ScriptLine& line = lines_[next_++];
            const std::string& keyword = line.tokens[0].text;
            if (line.tokens[0].kind != Token::Kind::Word)
                return failed(line, "expected a statement");
            if (keyword == "END" || keyword == "}") {
                if (!nested)
                    return failed(line, "END without POPUP");
                return expectAlone(line);
            }
            if (keyword == "MENUITEM") {
                if (!parseItem(menu, line))
                    return false;
            } else if (keyword == "POPUP") {
                if (!parsePopup(menu, line))
                    return false;
            } else {
                return failed(line, "unknown statement '" + keyword + "'");
            }
        }
        // The lines ran out with a block still open, so the error points at the last line.
        if (nested)
            return failed(lines_.empty() ? ScriptLine{} : lines_.back(), "POPUP without END");
        return true;
    }

    bool parseItem(HMENU menu, const ScriptLine& line) {
        const auto& t = line.tokens;
        // The token must be a bare word: MENUITEM "SEPARATOR", 5 has a string there and becomes an
        // ordinary entry.
        if (t.size() == 2 && t[1].kind == Token::Kind::Word && t[1].text == "SEPARATOR") {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            return true;
        }
        if (t.size() < 4 || t[1].kind != Token::Kind::String || t[2].kind != Token::Kind::Comma ||
            t[3].kind != Token::Kind::Word)
            return failed(line, "expected MENUITEM \"text\", id");
        WORD id = 0;
        if (!ParseWord16(t[3].text, &id))
            return failed(line, "bad command id '" + t[3].text + "'");
        UINT flags = MF_STRING;
        // Options start after the id. In MENUITEM "E&xit", 304, GRAYED the id is token 3, so
        // tokens 4 and 5 are the comma and GRAYED.
        if (!parseOptions(line, 4, &flags))
            return false;
        AppendMenu(menu, flags, id, t[1].text.c_str());
        return true;
    }

    bool parsePopup(HMENU menu, const ScriptLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 2 || t[1].kind != Token::Kind::String)
            return failed(line, "expected POPUP \"text\"");
        UINT flags = MF_POPUP;
        if (!parseOptions(line, 2, &flags))
            return false;
        // The opening BEGIN or { may be left out, but the closing END or } may not.
        if (next_ < lines_.size() && isBlockStart(lines_[next_])) {
            if (!expectAlone(lines_[next_]))
                return false;
            ++next_;
        }
        // Made only once the heading has proved valid, so the failures above have nothing to
        // destroy.
        HMENU popup = CreatePopupMenu();
        if (!popup)
            return failed(line, "out of menu handles");
        if (!parseEntries(popup, /*nested=*/true)) {
            DestroyMenu(popup);
            return false;
        }
        // Attached only when complete. Until here this method must destroy the pop-up on failure;
        // afterwards it goes with its parent.
        AppendMenu(menu, flags, reinterpret_cast<UINT_PTR>(popup), t[1].text.c_str());
        return true;
    }

    bool parseOptions(const ScriptLine& line, std::size_t from, UINT* flags) {
        for (std::size_t i = from; i < line.tokens.size(); ++i) {
            // Separators are skipped wherever they stand, so ", GRAYED | CHECKED" and "GRAYED
            // CHECKED" set the same bits.
            const Token& token = line.tokens[i];
            if (token.kind == Token::Kind::Comma || token.kind == Token::Kind::Bar)
                continue;
            UINT flag = 0;
            if (token.kind != Token::Kind::Word || !lookupOption(token.text, &flag))
                return failed(line, "unknown option '" + token.text + "'");
            *flags |= flag;
        }
        return true;
    }

    static bool lookupOption(std::string_view name, UINT* flag) {
        if (name.starts_with("MF_"))
            name.remove_prefix(3);
        for (const Option& option : kOptions) {
            if (name == option.name) {
                *flag = option.flag;
                return true;
            }
        }
        return false;
    }

    static bool isBlockStart(const ScriptLine& line) {
        const Token& first = line.tokens[0];
        return first.kind == Token::Kind::Word && (first.text == "BEGIN" || first.text == "{");
    }

    static HMENU destroyed(HMENU menu) {
        DestroyMenu(menu);
        return nullptr;
    }

    bool expectAlone(const ScriptLine& line) {
        if (line.tokens.size() == 1)
            return true;
        return failed(line, "unexpected text after '" + line.tokens[0].text + "'");
    }

    // Its constant false lets a parse method record the error and give up in one return statement;
    // fail does the same for methods returning a handle.
    bool failed(const ScriptLine& line, std::string message) {
        *error_ = {line.number, std::move(message)};
        return false;
    }
    HMENU fail(int line, std::string message) {
        *error_ = {line, std::move(message)};
        return nullptr;
    }

    const std::vector<ScriptLine>& lines_;
    ScriptError* error_;
    // Index of the next unread line. Because nested levels share it, a parent resumes right after
    // its child's END.
    std::size_t next_ = 0;
};

}  // namespace

HMENU BuildMenuFromScript(std::string_view body, ScriptError* error) {
    std::vector<ScriptLine> lines;
    if (!TokenizeScript(body, &lines, error))
        return nullptr;
    return MenuParser(lines, error).parseBar();
}

}  // namespace win::menus
