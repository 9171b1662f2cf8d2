// The driver reached from outside the program: TUNNELIX_SCRIPT names a
// script file that runs against the program as it starts. When the script
// ends with failures, the program is asked to close and exits non-zero.
#pragma once

#include <memory>
#include <string>

#include "platform/automation/driver.h"
#include "platform/automation/script_parser.h"

namespace win::automation {

class ScriptSession {
  public:
    // Null when TUNNELIX_SCRIPT is unset or empty. A script that cannot be
    // read or has a malformed line gives null and "file:line: reason".
    static std::unique_ptr<ScriptSession> FromEnvironment(host::Backend& host, std::string* error);

    ScriptSession(host::Backend& host, Script script) : driver_(host), script_(std::move(script)) {}

    // UI thread, before the program's loop.
    void start();
    // UI thread, after the program's loop: the number of failed lines.
    int finish();

  private:
    void runScript();

    Driver driver_;
    Script script_;
    int failures_ = 0;
};

}  // namespace win::automation
