/*
 * Checks script lines against a table of verbs and carries them out one after another on a driven
 * program. FindVerb supplies the accepted argument shapes and the handler; problemWith matches the
 * shapes first, so handlers index and convert their arguments without checking again. Handlers
 * send input through driver_ or read window state inside driver_.query, and return true, or false
 * with *reason filled in. Lines share the last mouse position and the flag that a close was asked
 * for. A failed line is reported and counted, and the run goes on with the next one.
 */
#include "platform/automation/script_runner.h"

#include <charconv>

#include "platform/automation/menu_query.h"
#include "platform/automation/screenshot.h"
#include "platform/automation/window_query.h"
#include "platform/user/user.h"

namespace win::automation {

namespace {

// Used by waitFor when a wait line gives no timeout of its own.
constexpr int kDefaultWaitMs = 10'000;

// Argument shapes, alternatives separated by '|': n a number, s any word,
// k a key chord, m a menu state; a letter followed by '+' repeats.
struct VerbShape {
    const char* name;
    const char* shapes;
};

// The whole text must be one int: "-5" passes, while "12px", "+5", an empty word and a value too
// large for int do not. *value is written only on success.
bool IsNumber(const std::string& text, int* value = nullptr) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || rest != end || text.empty()) {
        return false;
    }
    if (value != nullptr) {
        *value = parsed;
    }
    return true;
}

// Text that is not a number gives 0, so callers depend on the shape check having passed before
// they get here.
int Number(const std::string& text) {
    int value = 0;
    IsNumber(text, &value);
    return value;
}

bool IsMenuState(const std::string& text) {
    return text == "enabled" || text == "grayed" || text == "checked" || text == "unchecked";
}

bool FitsKind(char kind, const std::string& arg) {
    switch (kind) {
        case 'n':
            return IsNumber(arg);
        case 'k':
            return ParseKeyChord(arg).has_value();
        case 'm':
            return IsMenuState(arg);
        default:
            return true;
    }
}

// Walks the shape and the arguments side by side, and succeeds only if both run out together. For
// "sm+" with File>Save, grayed, checked: 's' takes the first, 'm' the second, the repeat the
// third, and next ends at 3. A repeat takes as many arguments as fit and never gives one back, so
// a kind that accepts the same words must not follow it.
bool FitsShape(std::string_view shape, const std::vector<std::string>& args) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char kind = shape[i];
        const bool repeats = i + 1 < shape.size() && shape[i + 1] == '+';
        if (repeats) {
            ++i;
        }
        if (next >= args.size() || !FitsKind(kind, args[next])) {
            return false;
        }
        ++next;
        while (repeats && next < args.size() && FitsKind(kind, args[next])) {
            ++next;
        }
    }
    return next == args.size();
}

// An empty alternative fits a line without arguments, which is how "|nn" makes the position
// optional and "" forbids arguments altogether.
bool FitsAnyShape(std::string_view shapes, const std::vector<std::string>& args) {
    while (true) {
        const std::size_t bar = shapes.find('|');
        if (FitsShape(shapes.substr(0, bar), args)) {
            return true;
        }
        if (bar == std::string_view::npos) {
            return false;
        }
        shapes.remove_prefix(bar + 1);
    }
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A control of the window the script means, or of another visible window
// when that one has no such control. Id 0 is the window itself.
HWND ResolveControl(int id) {
    HWND target = TargetWindow();
    if (id == 0) {
        return target;
    }
    if (HWND found = FindControl(target, id)) {
        return found;
    }
    // Reached when the target window lacks the id, for instance while a dialog is the target and
    // the control sits in another window. If several windows have the id, the first one listed is
    // used.
    for (HWND window : VisibleTopLevelWindows()) {
        if (HWND found = FindControl(window, id)) {
            return found;
        }
    }
    return nullptr;
}

// What the expect-enabled, -visible and -checked lines read, and their opposites.
bool IsEnabled(HWND w) {
    return IsWindowEnabled(w) != FALSE;
}
bool IsVisible(HWND w) {
    return IsWindowVisible(w) != FALSE;
}
bool IsChecked(HWND w) {
    // A window for which CheckState has no value reads as unchecked, and any value other than 0
    // reads as checked.
    return CheckState(w).value_or(0) != 0;
}

}  // namespace

// One row of the verb table: what a line may look like, beside the member function that carries it
// out. The handler may rely on the argument count and kinds its shapes allow, so changing a shape
// means looking at the handler's indexes too.
struct ScriptRunner::Verb {
    VerbShape shape;
    bool (ScriptRunner::*run)(const ScriptLine&, std::string*);
};

// An empty result means the verb exists and its arguments fit. Only the form is judged: "timeout
// 0" passes here and is turned down by its handler.
std::string ScriptRunner::problemWith(const ScriptLine& line) {
    const Verb* verb = FindVerb(line.verb);
    if (verb == nullptr) {
        return "unknown action \"" + line.verb + "\"";
    }
    if (!FitsAnyShape(verb->shape.shapes, line.args)) {
        return "wrong arguments for " + line.verb;
    }
    return {};
}

// Applies the same test as run() but executes nothing, so a misspelt verb near the end can be
// found before the program is touched. Stops at the first problem.
bool CheckScript(const Script& script, ScriptError* error) {
    for (const ScriptLine& line : script.lines) {
        std::string problem = ScriptRunner::problemWith(line);
        if (!problem.empty()) {
            *error = {line.number, std::move(problem)};
            return false;
        }
    }
    return true;
}

// Returns the number of failures, 0 meaning that no line failed.
int ScriptRunner::run() {
    int failures = 0;
    for (const ScriptLine& line : script_.lines) {
        if (driver_.ended()) {
            // After a close line the end of the program is expected, and the remaining lines are
            // dropped without a failure. Otherwise a single failure is counted, for the first line
            // that could not run, and the lines after it are not reported.
            if (!closed_) {
                errors_ << script_.fileName << ":" << line.number
                        << ": the program ended before this line\n";
                ++failures;
            }
            return failures;
        }
        std::string reason = problemWith(line);
        // The order of the two conditions matters: an empty reason proves that FindVerb returns a
        // row, and without that the dereference could hit a null pointer.
        if (reason.empty() && (this->*FindVerb(line.verb)->run)(line, &reason)) {
            continue;
        }
        errors_ << script_.fileName << ":" << line.number << ": " << reason << "\n";
        errors_.flush();
        ++failures;
    }
    return failures;
}

// Explains why the driver could not complete a request. The result is always false, so that
// handlers can write "driver_.call() || notDone(reason)".
bool ScriptRunner::notDone(std::string* reason) {
    *reason = driver_.ended() ? "the program has ended" : "the program did not become idle in time";
    return false;
}

// The position a mouse line names, or the last one when it names none.
POINT ScriptRunner::mouseAt(const ScriptLine& line, std::size_t first) {
    // first is the index of x in the arguments: 0 for clicks and moves, 1 for the wheel, whose
    // amount comes first. "wheel 3 40 50" has three arguments, so 40 and 50 are stored and used;
    // "wheel 3" has one and reuses the stored position.
    if (line.args.size() >= first + 2) {
        lastX_ = Number(line.args[first]);
        lastY_ = Number(line.args[first + 1]);
    }
    return {lastX_, lastY_};
}

bool ScriptRunner::clickLine(const ScriptLine& line, std::string* reason) {
    const auto [x, y] = mouseAt(line, 0);
    return driver_.click(x, y) || notDone(reason);
}

bool ScriptRunner::rightClickLine(const ScriptLine& line, std::string* reason) {
    const auto [x, y] = mouseAt(line, 0);
    return driver_.click(x, y, host::MouseButton::Right) || notDone(reason);
}

bool ScriptRunner::doubleClickLine(const ScriptLine& line, std::string* reason) {
    const auto [x, y] = mouseAt(line, 0);
    return driver_.doubleClick(x, y) || notDone(reason);
}

bool ScriptRunner::moveLine(const ScriptLine& line, std::string* reason) {
    const auto [x, y] = mouseAt(line, 0);
    return driver_.move(x, y) || notDone(reason);
}

bool ScriptRunner::dragLine(const ScriptLine& line, std::string* reason) {
    const int fromX = Number(line.args[0]);
    const int fromY = Number(line.args[1]);
    // The end of the drag becomes the last position, so a following "rclick" without arguments
    // lands where the drag stopped.
    lastX_ = Number(line.args[2]);
    lastY_ = Number(line.args[3]);
    return driver_.drag(fromX, fromY, lastX_, lastY_) || notDone(reason);
}

bool ScriptRunner::wheelLine(const ScriptLine& line, std::string* reason) {
    const auto [x, y] = mouseAt(line, 1);
    return driver_.wheel(x, y, Number(line.args[0])) || notDone(reason);
}

bool ScriptRunner::clickControlLine(const ScriptLine& line, std::string* reason) {
    const int id = Number(line.args[0]);
    // The result is an optional inside an optional. The outer one is empty when the driver could
    // not run the query, the inner one when the control or its rectangle was not found. Other
    // handlers that query the program use the same two layers.
    const auto centre = driver_.query([id]() -> std::optional<POINT> {
        HWND control = ResolveControl(id);
        RECT rect;
        if (control == nullptr || !GetWindowRect(control, &rect)) {
            return std::nullopt;
        }
        // Screen coordinates, as GetWindowRect gives them: left 100 and right 180 put x at 140.
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    });
    if (!centre) {
        return notDone(reason);
    }
    if (!*centre) {
        *reason = "no control " + line.args[0];
        return false;
    }
    // Stored like a position written in the script, so a later mouse line without coordinates hits
    // the same control.
    lastX_ = (*centre)->x;
    lastY_ = (*centre)->y;
    return driver_.click(lastX_, lastY_) || notDone(reason);
}

bool ScriptRunner::keyLine(const ScriptLine& line, std::string* reason) {
    for (const std::string& name : line.args) {
        // The shape "k+" has already parsed every name once, so the optional holds a value here.
        // Chords are sent one by one; if one fails, those before it have already reached the
        // program.
        if (!driver_.key(*ParseKeyChord(name))) {
            return notDone(reason);
        }
    }
    return true;
}

bool ScriptRunner::typeLine(const ScriptLine& line, std::string* reason) {
    // Unquoted text arrives from the parser as one argument, blanks included. Two quoted strings
    // make two arguments and are refused by the shape "s".
    return driver_.type(line.args[0]) || notDone(reason);
}

bool ScriptRunner::idleLine(const ScriptLine&, std::string* reason) {
    return driver_.waitIdle() || notDone(reason);
}

// Has no failure of its own; if the program ends during the sleep, run() notices before the next
// line.
bool ScriptRunner::sleepLine(const ScriptLine& line, std::string*) {
    driver_.sleep(Number(line.args[0]));
    return true;
}

bool ScriptRunner::timeoutLine(const ScriptLine& line, std::string* reason) {
    const int ms = Number(line.args[0]);
    // The shape proves only that this is a number, so zero and negative values have to be refused
    // here.
    if (ms <= 0) {
        *reason = "the timeout must be positive";
        return false;
    }
    driver_.setTimeout(ms);
    return true;
}

// timeoutArg is the index at which this verb may carry a timeout. "wait-text 101 Done 500" has
// three arguments and passes 2, so it waits up to 500 ms; without the last word the default
// applies. The callers pass what as the c_str() of a temporary string, which lives until this call
// returns, so the pointer must not be kept any longer.
bool ScriptRunner::waitFor(const ScriptLine& line, std::size_t timeoutArg, const char* what,
                           std::function<bool()> predicate, std::string* reason) {
    const int ms = line.args.size() > timeoutArg ? Number(line.args[timeoutArg]) : kDefaultWaitMs;
    if (driver_.waitUntil(predicate, ms)) {
        return true;
    }
    *reason = std::string("timed out after ") + std::to_string(ms) + " ms waiting for " + what;
    return false;
}

bool ScriptRunner::waitWindowLine(const ScriptLine& line, std::string* reason) {
    const std::string caption = line.args[0];
    return waitFor(
        line, 1, ("window " + Quoted(caption)).c_str(),
        [caption] { return FindVisibleWindowByCaption(caption) != nullptr; }, reason);
}

bool ScriptRunner::waitClassLine(const ScriptLine& line, std::string* reason) {
    const std::string name = line.args[0];
    return waitFor(
        line, 1, ("a window of class " + Quoted(name)).c_str(),
        [name] { return FindVisibleWindowByClass(name) != nullptr; }, reason);
}

// Succeeds at once if no such window is visible, so a window that is still about to open needs a
// wait-window line first.
bool ScriptRunner::waitGoneLine(const ScriptLine& line, std::string* reason) {
    const std::string caption = line.args[0];
    return waitFor(
        line, 1, ("window " + Quoted(caption) + " to go").c_str(),
        [caption] { return FindVisibleWindowByCaption(caption) == nullptr; }, reason);
}

bool ScriptRunner::waitDialogLine(const ScriptLine& line, std::string* reason) {
    const int id = Number(line.args[0]);
    return waitFor(
        line, 1, ("dialog " + line.args[0]).c_str(),
        [id] { return FindVisibleDialogById(id) != nullptr; }, reason);
}

bool ScriptRunner::waitTextLine(const ScriptLine& line, std::string* reason) {
    const int id = Number(line.args[0]);
    const std::string pattern = line.args[1];
    return waitFor(
        line, 2, ("text " + Quoted(pattern) + " in " + line.args[0]).c_str(),
        [id, pattern] {
            // Looked up again each time the predicate runs, so a control created during the wait
            // is found too. A missing control counts as "not yet" and does not end the wait.
            HWND control = ResolveControl(id);
            return control != nullptr && MatchesPattern(WindowText(control), pattern);
        },
        reason);
}

bool ScriptRunner::waitStatusLine(const ScriptLine& line, std::string* reason) {
    const std::string pattern = line.args[0];
    return waitFor(
        line, 1, ("status " + Quoted(pattern)).c_str(),
        [pattern] {
            // A missing status text also just keeps the wait going, unlike in expect-status, where
            // it is a failure.
            const std::optional<std::string> status = StatusLineText();
            return status && MatchesPattern(*status, pattern);
        },
        reason);
}

// Looks once and does not wait; a script that expects a window to appear later uses wait-window.
bool ScriptRunner::expectWindowLine(const ScriptLine& line, std::string* reason) {
    const std::string caption = line.args[0];
    const auto found =
        driver_.query([&caption] { return FindVisibleWindowByCaption(caption) != nullptr; });
    if (!found) {
        return notDone(reason);
    }
    // Only the reason is set here; the return below passes on the same false.
    if (!*found) {
        *reason = "no visible window " + Quoted(caption);
    }
    return *found;
}

bool ScriptRunner::expectActiveLine(const ScriptLine& line, std::string* reason) {
    const auto caption = driver_.query([] { return WindowText(GetActiveWindow()); });
    if (!caption) {
        return notDone(reason);
    }
    if (!MatchesPattern(*caption, line.args[0])) {
        *reason = "the active window is " + Quoted(*caption) + ", not " + Quoted(line.args[0]);
        return false;
    }
    return true;
}

bool ScriptRunner::expectDialogLine(const ScriptLine& line, std::string* reason) {
    const int id = Number(line.args[0]);
    // Three answers come back from one query: no value for no visible dialog with this id, false
    // for a dialog that is visible but not active, true for the active one. Each of the failures
    // gets its own message below.
    const auto active = driver_.query([id]() -> std::optional<bool> {
        HWND dialog = FindVisibleDialogById(id);
        if (dialog == nullptr) {
            return std::nullopt;
        }
        return dialog == GetActiveWindow();
    });
    if (!active) {
        return notDone(reason);
    }
    if (!*active) {
        *reason = "no visible dialog " + line.args[0];
        return false;
    }
    if (!**active) {
        *reason = "dialog " + line.args[0] + " is not the active window";
        return false;
    }
    return true;
}

bool ScriptRunner::expectTextLine(const ScriptLine& line, std::string* reason) {
    // With one argument the text of the window itself is read through id 0, with two that of a
    // control. In both forms the pattern is last. "expect-text 101" therefore looks for the text
    // 101 and does not name a control.
    const bool byId = line.args.size() == 2;
    const int id = byId ? Number(line.args[0]) : 0;
    const std::string& pattern = line.args.back();
    const auto text = driver_.query([id]() -> std::optional<std::string> {
        HWND control = ResolveControl(id);
        if (control == nullptr) {
            return std::nullopt;
        }
        return WindowText(control);
    });
    return textMatches(text, byId ? "no control " + line.args[0] : std::string("no window"), "text",
                       pattern, reason);
}

bool ScriptRunner::expectStatusLine(const ScriptLine& line, std::string* reason) {
    const std::string& pattern = line.args[0];
    return textMatches(driver_.query(StatusLineText), "no status bar", "status", pattern, reason);
}

// Shared end of the text checks. It takes the layers from the outside in: query not run, nothing
// to read (reported as missing), then text that does not match the pattern. Each layer must be
// tested before the next is dereferenced.
bool ScriptRunner::textMatches(const std::optional<std::optional<std::string>>& text,
                               const std::string& missing, const char* what,
                               const std::string& pattern, std::string* reason) {
    if (!text) {
        return notDone(reason);
    }
    if (!*text) {
        *reason = missing;
        return false;
    }
    if (!MatchesPattern(**text, pattern)) {
        *reason = std::string(what) + " is " + Quoted(**text) + ", expected " + Quoted(pattern);
        return false;
    }
    return true;
}

// One reader serves a verb and its opposite, with wanted telling them apart. what names the state
// that read reports, not the verb.
bool ScriptRunner::expectFlag(const ScriptLine& line, const char* what, bool wanted,
                              bool (*read)(HWND), std::string* reason) {
    const int id = Number(line.args[0]);
    const auto state = driver_.query([id, read]() -> std::optional<bool> {
        HWND control = ResolveControl(id);
        if (control == nullptr) {
            return std::nullopt;
        }
        return read(control);
    });
    if (!state) {
        return notDone(reason);
    }
    if (!*state) {
        *reason = "no control " + line.args[0];
        return false;
    }
    if (**state != wanted) {
        *reason = "control " + line.args[0] + " is " + (wanted ? "not " : "") + what;
        return false;
    }
    return true;
}

bool ScriptRunner::expectEnabledLine(const ScriptLine& line, std::string* reason) {
    return expectFlag(line, "enabled", true, IsEnabled, reason);
}

bool ScriptRunner::expectDisabledLine(const ScriptLine& line, std::string* reason) {
    return expectFlag(line, "enabled", false, IsEnabled, reason);
}

bool ScriptRunner::expectVisibleLine(const ScriptLine& line, std::string* reason) {
    return expectFlag(line, "visible", true, IsVisible, reason);
}

bool ScriptRunner::expectHiddenLine(const ScriptLine& line, std::string* reason) {
    return expectFlag(line, "visible", false, IsVisible, reason);
}

bool ScriptRunner::expectCheckedLine(const ScriptLine& line, std::string* reason) {
    return expectFlag(line, "checked", true, IsChecked, reason);
}

bool ScriptRunner::expectUncheckedLine(const ScriptLine& line, std::string* reason) {
    return expectFlag(line, "checked", false, IsChecked, reason);
}

bool ScriptRunner::expectSelectionLine(const ScriptLine& line, std::string* reason) {
    const int id = Number(line.args[0]);
    const int wanted = Number(line.args[1]);
    // The look-up and the reading share one query, so the handle is used where it was found and
    // does not travel back to this function.
    const auto selection =
        driver_.query([id]() -> std::optional<int> { return Selection(ResolveControl(id)); });
    if (!selection) {
        return notDone(reason);
    }
    if (!*selection) {
        *reason = "no list or combo box " + line.args[0];
        return false;
    }
    if (**selection != wanted) {
        *reason = "selection is " + std::to_string(**selection) + ", expected " + line.args[1];
        return false;
    }
    return true;
}

bool ScriptRunner::expectItemsLine(const ScriptLine& line, std::string* reason) {
    const int id = Number(line.args[0]);
    // Everything after the id. With the id alone this is an empty vector, so "expect-items 101"
    // demands an empty list.
    const std::vector<std::string> wanted(line.args.begin() + 1, line.args.end());
    const auto items = driver_.query([id] { return ListItems(ResolveControl(id)); });
    if (!items) {
        return notDone(reason);
    }
    if (!*items) {
        *reason = "no list or combo box " + line.args[0];
        return false;
    }
    // Compares the number, order and exact text of the items; patterns are not applied here.
    if (**items != wanted) {
        std::string found;
        // Lists what was found in the quoted style of a script line, for example ["Red" "Blue"].
        for (const std::string& item : **items) {
            if (!found.empty()) {
                found += ' ';
            }
            found += Quoted(item);
        }
        *reason = "items are [" + found + "]";
        return false;
    }
    return true;
}

bool ScriptRunner::expectMenuLine(const ScriptLine& line, std::string* reason) {
    const std::string path = line.args[0];
    const auto entry = driver_.query([&path] { return FindMenuEntry(TargetWindow(), path); });
    if (!entry) {
        return notDone(reason);
    }
    if (!*entry) {
        *reason = "no menu entry " + Quoted(path);
        return false;
    }
    const MenuEntryState state = **entry;
    // Argument 0 is the path, so the states start at 1. All of them must hold, and the first that
    // does not is named in the reason.
    for (std::size_t i = 1; i < line.args.size(); ++i) {
        const std::string& wanted = line.args[i];
        // The last branch stands for "unchecked", since the shape lets only the four words of
        // IsMenuState through. A word added there needs a branch here, or it would be tested as
        // "unchecked".
        const bool holds = wanted == "enabled"   ? !state.grayed
                           : wanted == "grayed"  ? state.grayed
                           : wanted == "checked" ? state.checked
                                                 : !state.checked;
        if (!holds) {
            *reason = "menu entry " + Quoted(path) + " is not " + wanted;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::screenshotLine(const ScriptLine& line, std::string* reason) {
    const std::string path = line.args[0];
    // WriteScreenshot is declared for the UI thread, so it is handed to driver_.query and not
    // called directly. The outer optional tells whether it ran, the bool whether the file was
    // written.
    const auto written = driver_.query([&path] { return WriteScreenshot(path); });
    if (!written) {
        return notDone(reason);
    }
    if (!*written) {
        *reason = "cannot write " + path;
    }
    return *written;
}

bool ScriptRunner::resizeLine(const ScriptLine& line, std::string* reason) {
    const int width = Number(line.args[0]);
    const int height = Number(line.args[1]);
    // Both numbers passed the shape check, which also lets zero and negative values through.
    if (width <= 0 || height <= 0) {
        *reason = "the screen size must be positive";
        return false;
    }
    return driver_.resize(width, height) || notDone(reason);
}

bool ScriptRunner::closeLine(const ScriptLine&, std::string* reason) {
    // Set before the request, so the flag is already in place when run() next finds the program
    // ended. It stays set even if the request fails.
    closed_ = true;
    return driver_.requestClose() || notDone(reason);
}

// Gives the row for an exact, case-sensitive name, or null. The table is static, so the pointer
// stays valid after the return. Since checking and running both go through here, a new verb needs
// just a row and its handler.
const ScriptRunner::Verb* ScriptRunner::FindVerb(const std::string& name) {
    static const Verb kVerbs[] = {
        {{"click", "nn"}, &ScriptRunner::clickLine},
        {{"rclick", "|nn"}, &ScriptRunner::rightClickLine},
        {{"dblclick", "|nn"}, &ScriptRunner::doubleClickLine},
        {{"move", "nn"}, &ScriptRunner::moveLine},
        {{"drag", "nnnn"}, &ScriptRunner::dragLine},
        {{"wheel", "n|nnn"}, &ScriptRunner::wheelLine},
        {{"click-control", "n"}, &ScriptRunner::clickControlLine},
        {{"key", "k+"}, &ScriptRunner::keyLine},
        {{"type", "s"}, &ScriptRunner::typeLine},
        {{"idle", ""}, &ScriptRunner::idleLine},
        {{"sleep", "n"}, &ScriptRunner::sleepLine},
        {{"timeout", "n"}, &ScriptRunner::timeoutLine},
        {{"wait-window", "s|sn"}, &ScriptRunner::waitWindowLine},
        {{"wait-class", "s|sn"}, &ScriptRunner::waitClassLine},
        {{"wait-gone", "s|sn"}, &ScriptRunner::waitGoneLine},
        {{"wait-dialog", "n|nn"}, &ScriptRunner::waitDialogLine},
        {{"wait-text", "ns|nsn"}, &ScriptRunner::waitTextLine},
        {{"wait-status", "s|sn"}, &ScriptRunner::waitStatusLine},
        {{"expect-window", "s"}, &ScriptRunner::expectWindowLine},
        {{"expect-active", "s"}, &ScriptRunner::expectActiveLine},
        {{"expect-dialog", "n"}, &ScriptRunner::expectDialogLine},
        {{"expect-text", "s|ns"}, &ScriptRunner::expectTextLine},
        {{"expect-status", "s"}, &ScriptRunner::expectStatusLine},
        {{"expect-enabled", "n"}, &ScriptRunner::expectEnabledLine},
        {{"expect-disabled", "n"}, &ScriptRunner::expectDisabledLine},
        {{"expect-visible", "n"}, &ScriptRunner::expectVisibleLine},
        {{"expect-hidden", "n"}, &ScriptRunner::expectHiddenLine},
        {{"expect-checked", "n"}, &ScriptRunner::expectCheckedLine},
        {{"expect-unchecked", "n"}, &ScriptRunner::expectUncheckedLine},
        {{"expect-selection", "nn"}, &ScriptRunner::expectSelectionLine},
        {{"expect-items", "n|ns+"}, &ScriptRunner::expectItemsLine},
        {{"expect-menu", "sm+"}, &ScriptRunner::expectMenuLine},
        {{"screenshot", "s"}, &ScriptRunner::screenshotLine},
        {{"resize", "nn"}, &ScriptRunner::resizeLine},
        {{"close", ""}, &ScriptRunner::closeLine},
    };
    for (const Verb& verb : kVerbs) {
        if (name == verb.shape.name) {
            return &verb;
        }
    }
    return nullptr;
}

}  // namespace win::automation
