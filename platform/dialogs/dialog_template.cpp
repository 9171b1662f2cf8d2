/*
 * Parses the text form of a dialog into a DialogTemplate, one statement per line.
 * ParseDialogTemplate splits the body into lines and gives each a LineReader, which reads tokens
 * from left to right; a Parser turns those tokens into fields of a local template. The order is
 * fixed: geometry first, then the STYLE, CAPTION and FONT options, then the controls, and the
 * first control closes the options. The first fault stops the parse with its line number and a
 * message, and the caller's template is written only on success.
 */
#include "platform/dialogs/dialog_template.h"

#include <strings.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/base/quoted_string.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialog_constants.h"
#include "platform/user/styles.h"

namespace win::dialogs {

namespace {

// Given to each control before its own styles; a control starts hidden only if its style says NOT
// WS_VISIBLE.
constexpr DWORD kControlBase = WS_CHILD | WS_VISIBLE;

// hasText tells whether the statement opens with a text before the id, as LTEXT does and EDITTEXT
// does not.
struct ShortForm {
    const char* keyword;
    const char* className;
    DWORD defaults;
    bool hasText;
};

// The defaults a resource compiler gives each short form.
constexpr std::array kShortForms = {
    ShortForm{"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true},
    ShortForm{"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    ShortForm{"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, true},
    ShortForm{"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    ShortForm{"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, true},
    ShortForm{"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, true},
    ShortForm{"GROUPBOX", "BUTTON", BS_GROUPBOX, true},
    ShortForm{"LTEXT", "STATIC", SS_LEFT | WS_GROUP, true},
    ShortForm{"CTEXT", "STATIC", SS_CENTER | WS_GROUP, true},
    ShortForm{"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, true},
    ShortForm{"ICON", "STATIC", SS_ICON, true},
    ShortForm{"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    ShortForm{"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, false},
    ShortForm{"COMBOBOX", "COMBOBOX", CBS_SIMPLE | WS_TABSTOP, false},
};

// The lengths are compared first because a view has no terminator, and so that PUSHBUTTON can't
// match a mere beginning of a longer word.
bool SameWord(std::string_view a, const char* b) {
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// Reads the tokens of one statement.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool atEnd() {
        skipBlanks();
        return pos_ >= line_.size();
    }

    bool peek(char c) {
        skipBlanks();
        return pos_ < line_.size() && line_[pos_] == c;
    }

    // Moves on only when the character matches, so callers can use it to test for an optional
    // comma or '|'.
    bool take(char c) {
        if (!peek(c))
            return false;
        ++pos_;
        return true;
    }

    // The position moves past the characters read even when the result is false, for example on
    // "12ab". A caller that wants to try something else must restore it, as style() does.
    bool word(std::string_view* out) {
        skipBlanks();
        const std::size_t start = pos_;
        while (pos_ < line_.size() &&
               (std::isalnum(static_cast<unsigned char>(line_[pos_])) || line_[pos_] == '_')) {
            ++pos_;
        }
        *out = line_.substr(start, pos_ - start);
        return !out->empty() && !std::isdigit(static_cast<unsigned char>((*out)[0]));
    }

    // Takes decimal or 0x numbers up to 32 bits and keeps the bit pattern: 0x80000000 comes out as
    // a negative int, and style() turns it back into the same DWORD. Both -1 and 0xFFFFFFFF give
    // -1. On failure *out is untouched, but a sign or prefix may already be consumed.
    bool number(int* out) {
        skipBlanks();
        const bool negative = pos_ < line_.size() && line_[pos_] == '-';
        if (negative)
            ++pos_;
        int base = 10;
        if (line_.substr(pos_, 2) == "0x" || line_.substr(pos_, 2) == "0X") {
            base = 16;
            pos_ += 2;
        }
        long long value = 0;
        const char* first = line_.data() + pos_;
        const auto [end, ec] = std::from_chars(first, line_.data() + line_.size(), value, base);
        if (ec != std::errc() || value > 0xFFFFFFFFLL)
            return false;
        pos_ += static_cast<std::size_t>(end - first);
        *out = static_cast<int>(static_cast<std::uint32_t>(negative ? -value : value));
        return true;
    }

    bool isNumberNext() {
        skipBlanks();
        return pos_ < line_.size() &&
               (std::isdigit(static_cast<unsigned char>(line_[pos_])) || line_[pos_] == '-');
    }

    bool quoted(std::string* out) {
        if (!peek('"'))
            return false;
        out->clear();
        // The quoted-string reader's own message is dropped; the caller reports the statement's
        // message instead.
        std::string error;
        return ReadQuotedString(line_, &pos_, kDialogQuotes, out, &error);
    }

    // style := term { "|" term }; the NOT terms go to removed.
    bool style(DWORD* added, DWORD* removed) {
        *added = *removed = 0;
        do {
            std::string_view name;
            bool negate = false;
            // A word has to be read to see whether it is NOT; any other word is handed back by
            // rewinding and read again as the style name. NOT covers one term only: "WS_TABSTOP |
            // NOT WS_VISIBLE" puts WS_TABSTOP in added and WS_VISIBLE in removed.
            const std::size_t save = pos_;
            if (word(&name) && SameWord(name, "NOT")) {
                negate = true;
            } else {
                pos_ = save;
            }
            DWORD value = 0;
            if (isNumberNext()) {
                int n = 0;
                if (!number(&n))
                    return false;
                value = n;
            } else if (!word(&name) || !LookupStyleName(name, &value)) {
                return false;
            }
            (negate ? *removed : *added) |= value;
        } while (take('|'));
        return true;
    }

  private:
    void skipBlanks() {
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

// The original's templates hold 16-bit values; sizes are never negative.
bool InRange(int x, int y, int cx, int cy) {
    auto fits = [](int v) { return v >= -32768 && v <= 32767; };
    return fits(x) && fits(y) && cx >= 0 && cy >= 0 && cx <= 32767 && cy <= 32767;
}

// Carries the state that outlives a line. Each method returns false on a fault after calling
// fail(), and the callers pass that false straight up. styled and captioned record which options
// were seen, for the style fixes after the last line.
struct Parser {
    DialogTemplate* dialog;
    TemplateError* error;
    int lineNumber = 0;
    bool styled = false;
    bool captioned = false;

    // Returns false so that callers can report and leave in one statement. A null error pointer
    // just drops the message.
    bool fail(const char* message) {
        if (error)
            *error = TemplateError{lineNumber, message};
        return false;
    }

    bool rectangle(LineReader& in, int* x, int* y, int* cx, int* cy) {
        return in.number(x) && in.take(',') && in.number(y) && in.take(',') && in.number(cx) &&
               in.take(',') && in.number(cy);
    }

    bool geometry(LineReader& in) {
        if (!rectangle(in, &dialog->x, &dialog->y, &dialog->cx, &dialog->cy) || !in.atEnd()) {
            return fail("expected the dialog's x, y, width, height");
        }
        if (!InRange(dialog->x, dialog->y, dialog->cx, dialog->cy)) {
            return fail("dialog position or size out of range");
        }
        return true;
    }

    // Returns false with error set on a fault; *handled tells whether the
    // line was an option at all.
    bool option(std::string_view keyword, LineReader& in, bool* handled) {
        *handled = true;
        if (SameWord(keyword, "STYLE")) {
            DWORD added = 0;
            DWORD removed = 0;
            if (!in.style(&added, &removed) || !in.atEnd())
                return fail("bad STYLE");
            // Replaces the whole style, so a second STYLE line overrides the first, and NOT takes
            // bits only from the same line, not from the default style.
            dialog->style = added & ~removed;
            styled = true;
        } else if (SameWord(keyword, "CAPTION")) {
            if (!in.quoted(&dialog->caption) || !in.atEnd())
                return fail("bad CAPTION");
            captioned = true;
        } else if (SameWord(keyword, "FONT")) {
            if (!in.number(&dialog->pointSize) || !in.take(',') || !in.quoted(&dialog->fontFace) ||
                !in.atEnd() || dialog->pointSize <= 0 || dialog->pointSize > 72) {
                return fail("bad FONT: expected points, \"face\"");
            }
        } else {
            *handled = false;
        }
        return true;
    }

    bool genericControl(LineReader& in, ControlTemplate* c) {
        DWORD added = 0;
        DWORD removed = 0;
        if (!in.quoted(&c->text) || !in.take(',') || !in.number(&c->id) || !in.take(',') ||
            !in.quoted(&c->className) || !in.take(',') || !in.style(&added, &removed) ||
            !in.take(',') || !rectangle(in, &c->x, &c->y, &c->cx, &c->cy) || !in.atEnd()) {
            return fail("bad CONTROL: expected \"text\", id, \"class\", style, x, y, cx, cy");
        }
        for (char& ch : c->className)
            ch = static_cast<char>(std::toupper(ch));
        // The removed bits go last, so NOT beats both the base styles and bits added in the same
        // statement.
        c->style = (kControlBase | added) & ~removed;
        return true;
    }

    bool shortControl(const ShortForm& form, LineReader& in, ControlTemplate* c) {
        if (form.hasText) {
            // A number may stand in place of the quoted text and is stored as decimal digits: 0x10
            // becomes "16".
            int icon = 0;
            if (in.isNumberNext() && in.number(&icon)) {
                c->text = std::to_string(icon);
            } else if (!in.quoted(&c->text)) {
                return fail("expected the control's text");
            }
            if (!in.take(','))
                return fail("expected ',' after the text");
        }
        if (!in.number(&c->id) || !in.take(',') || !rectangle(in, &c->x, &c->y, &c->cx, &c->cy)) {
            return fail("expected id, x, y, width, height");
        }
        DWORD added = 0;
        DWORD removed = 0;
        // The style is optional: without a comma both masks stay 0 and the defaults apply. A comma
        // with nothing after it is a fault.
        if (in.take(',') && !in.style(&added, &removed))
            return fail("bad style");
        if (!in.atEnd())
            return fail("unexpected text after the control");
        c->className = form.className;
        // Bits can't simply be combined for a combo box: CBS_SIMPLE is 1 and CBS_DROPDOWN is 2,
        // and together they make 3, which is CBS_DROPDOWNLIST. Hence the default kind is cleared
        // first when the statement names one.
        DWORD defaults = form.defaults;
        // A combo box's kind is a value, not a flag: the one given replaces CBS_SIMPLE.
        if (c->className == "COMBOBOX" && (added & CBS_TYPEMASK))
            defaults &= ~CBS_TYPEMASK;
        c->style = (kControlBase | defaults | added) & ~removed;
        return true;
    }

    // Reads into a local control and appends it only after the range checks. The controls keep the
    // order of their lines.
    bool control(std::string_view keyword, LineReader& in) {
        ControlTemplate c;
        if (SameWord(keyword, "CONTROL")) {
            if (!genericControl(in, &c))
                return false;
        } else {
            const ShortForm* form = nullptr;
            for (const auto& f : kShortForms) {
                if (SameWord(keyword, f.keyword))
                    form = &f;
            }
            if (!form)
                return fail("unknown statement");
            if (!shortControl(*form, in, &c))
                return false;
        }
        if (!InRange(c.x, c.y, c.cx, c.cy))
            return fail("control position or size out of range");
        // Ids are 16-bit, with -1 also allowed; GetDlgItem compares low words, so it treats -1 and
        // 65535 as the same id.
        if (c.id < -1 || c.id > 0xFFFF)
            return fail("control id out of range");
        dialog->controls.push_back(std::move(c));
        return true;
    }
};

// Covers blank lines and whole-line comments only. A comment after a statement is left in the line
// and fails its end-of-line check.
bool IsIgnorable(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return true;
    line.remove_prefix(first);
    return line.starts_with("//") || line.starts_with(';');
}

}  // namespace

bool ParseDialogTemplate(std::string_view body, DialogTemplate* out, TemplateError* error) {
    DialogTemplate dialog;
    Parser parser{&dialog, error};
    bool haveGeometry = false;
    bool inControls = false;
    while (!body.empty()) {
        const std::size_t eol = body.find('\n');
        std::string_view line = body.substr(0, eol);
        // The last line may lack a newline. That case is split off because npos + 1 wraps to 0,
        // which would remove nothing and keep the loop running forever.
        body.remove_prefix(eol == std::string_view::npos ? body.size() : eol + 1);
        // Counted before blank and comment lines are skipped, so a reported number matches the
        // line in the body, starting from 1.
        ++parser.lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (IsIgnorable(line))
            continue;
        LineReader in(line);
        if (!haveGeometry) {
            if (!parser.geometry(in))
                return false;
            haveGeometry = true;
            continue;
        }
        std::string_view keyword;
        if (!in.word(&keyword))
            return parser.fail("expected a keyword");
        if (!inControls) {
            bool handled = false;
            if (!parser.option(keyword, in, &handled))
                return false;
            if (handled)
                continue;
            // Set by the first keyword that is not an option. From then on option() is no longer
            // asked, so a CAPTION after a control fails as an unknown statement.
            inControls = true;
        }
        if (!parser.control(keyword, in))
            return false;
    }
    if (!haveGeometry)
        return parser.fail("empty dialog template");
    // The default applies only when no STYLE line was given; an explicit STYLE 0 is kept as it is.
    if (!parser.styled)
        dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    // Added after STYLE has been settled, so a CAPTION line gives a title bar whatever STYLE says
    // and wherever it stands among the options.
    if (parser.captioned)
        dialog.style |= WS_CAPTION;
    // A FONT line is accepted only with 1 to 72 points, so it turns on DS_SETFONT here even if
    // STYLE doesn't name it.
    if (dialog.pointSize > 0)
        dialog.style |= DS_SETFONT;
    *out = std::move(dialog);
    return true;
}

}  // namespace win::dialogs
