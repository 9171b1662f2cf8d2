// Runs an automation script (script_parser.h) through the driver. Each line
// is one action; the verbs are listed in the README. A failed expectation or
// action prints "file:line: reason" and the script goes on with its next
// line, so one run reports every failure.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/automation/driver.h"
#include "platform/automation/script_parser.h"
#include "platform/base/types.h"

namespace win::automation {

// Before running: every verb known, every line with arguments of the right
// shape. False with *error at the first bad line.
bool CheckScript(const Script& script, ScriptError* error);

class ScriptRunner {
  public:
    ScriptRunner(Driver& driver, const Script& script, std::ostream& errors)
        : driver_(driver), script_(script), errors_(errors) {}

    // Script thread. Returns the number of failed lines; stops early when the
    // program ends (what is left counts as one failure unless the program
    // ended because the script closed it).
    int run();

    bool closed() const { return closed_; }

  private:
    friend bool CheckScript(const Script& script, ScriptError* error);
    struct Verb;
    static const Verb* FindVerb(const std::string& name);
    // Empty when the line names a known action with arguments of its shape.
    static std::string problemWith(const ScriptLine& line);

    bool clickLine(const ScriptLine& line, std::string* reason);
    bool rightClickLine(const ScriptLine& line, std::string* reason);
    bool doubleClickLine(const ScriptLine& line, std::string* reason);
    bool moveLine(const ScriptLine& line, std::string* reason);
    bool dragLine(const ScriptLine& line, std::string* reason);
    bool wheelLine(const ScriptLine& line, std::string* reason);
    bool clickControlLine(const ScriptLine& line, std::string* reason);
    bool keyLine(const ScriptLine& line, std::string* reason);
    bool typeLine(const ScriptLine& line, std::string* reason);
    bool idleLine(const ScriptLine& line, std::string* reason);
    bool sleepLine(const ScriptLine& line, std::string* reason);
    bool timeoutLine(const ScriptLine& line, std::string* reason);
    bool waitWindowLine(const ScriptLine& line, std::string* reason);
    bool waitClassLine(const ScriptLine& line, std::string* reason);
    bool waitGoneLine(const ScriptLine& line, std::string* reason);
    bool waitDialogLine(const ScriptLine& line, std::string* reason);
    bool waitTextLine(const ScriptLine& line, std::string* reason);
    bool waitStatusLine(const ScriptLine& line, std::string* reason);
    bool expectWindowLine(const ScriptLine& line, std::string* reason);
    bool expectActiveLine(const ScriptLine& line, std::string* reason);
    bool expectDialogLine(const ScriptLine& line, std::string* reason);
    bool expectTextLine(const ScriptLine& line, std::string* reason);
    bool expectStatusLine(const ScriptLine& line, std::string* reason);
    bool expectEnabledLine(const ScriptLine& line, std::string* reason);
    bool expectDisabledLine(const ScriptLine& line, std::string* reason);
    bool expectVisibleLine(const ScriptLine& line, std::string* reason);
    bool expectHiddenLine(const ScriptLine& line, std::string* reason);
    bool expectCheckedLine(const ScriptLine& line, std::string* reason);
    bool expectUncheckedLine(const ScriptLine& line, std::string* reason);
    bool expectSelectionLine(const ScriptLine& line, std::string* reason);
    bool expectItemsLine(const ScriptLine& line, std::string* reason);
    bool expectMenuLine(const ScriptLine& line, std::string* reason);
    bool screenshotLine(const ScriptLine& line, std::string* reason);
    bool resizeLine(const ScriptLine& line, std::string* reason);
    bool closeLine(const ScriptLine& line, std::string* reason);

    POINT mouseAt(const ScriptLine& line, std::size_t first);
    // text as read on the UI thread (nullopt: not read; an empty optional:
    // nothing to read, which missing explains) against the pattern.
    bool textMatches(const std::optional<std::optional<std::string>>& text,
                     const std::string& missing, const char* what, const std::string& pattern,
                     std::string* reason);
    bool expectFlag(const ScriptLine& line, const char* what, bool wanted,
                    bool (*read)(HWND window), std::string* reason);
    bool waitFor(const ScriptLine& line, std::size_t timeoutArg, const char* what,
                 std::function<bool()> predicate, std::string* reason);
    // The driver could not act: why, for the failure message.
    bool notDone(std::string* reason);

    Driver& driver_;
    const Script& script_;
    std::ostream& errors_;
    int lastX_ = 0;
    int lastY_ = 0;
    bool closed_ = false;
};

}  // namespace win::automation
