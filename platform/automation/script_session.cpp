/*
 * Loads and checks the script before any of it runs, then hands it to the driver as a callback
 * around a ScriptRunner. The callback leaves its failure count in failures_, which finish returns
 * once the driver has finished. A failed run also ends the program, by a close request, a wait
 * and, if needed, a hard exit.
 */
#include "platform/automation/script_session.h"

#include <cstdlib>
#include <iostream>

#include "platform/automation/script_runner.h"

namespace win::automation {

namespace {

// A program asked to close after a failed script may still refuse (a
// question box nobody answers); a test run must end anyway.
constexpr int kCloseGraceMs = 10'000;
constexpr int kExitAfterFailedClose = 1;

std::string Located(const std::string& file, const ScriptError& error) {
    return file + ":" + std::to_string(error.line) + ": " + error.reason;
}

}  // namespace

std::unique_ptr<ScriptSession> ScriptSession::FromEnvironment(host::Backend& host,
                                                              std::string* error) {
    const char* path = std::getenv("TUNNELIX_SCRIPT");
    if (path == nullptr || path[0] == '\0') {
        return nullptr;
    }
    Script script;
    ScriptError problem;
    // The || stops at the first failure, so CheckScript only sees a script that loaded, and
    // problem holds that one error.
    if (!LoadScript(path, &script, &problem) || !CheckScript(script, &problem)) {
        *error = Located(path, problem);
        return nullptr;
    }
    return std::make_unique<ScriptSession>(host, std::move(script));
}

void ScriptSession::start() {
    driver_.start([this](Driver&) { runScript(); });
}

void ScriptSession::runScript() {
    ScriptRunner runner(driver_, script_, std::cerr);
    failures_ = runner.run();
    // A program that has already ended needs no closing; its failures still reach the caller
    // through finish.
    if (failures_ == 0 || driver_.ended()) {
        return;
    }
    std::cerr << script_.fileName << ": " << failures_ << " failed line(s); closing the program\n";
    if (!runner.closed()) {
        driver_.requestClose();
    }
    driver_.sleep(kCloseGraceMs);
    if (!driver_.ended()) {
        std::cerr << script_.fileName << ": the program did not close; exiting\n";
        // _Exit runs no destructors or atexit handlers, so a stuck program cannot hold it up.
        // finish is not reached on this path, hence the fixed exit code.
        std::_Exit(kExitAfterFailedClose);
    }
}

int ScriptSession::finish() {
    driver_.finish();
    return failures_;
}

}  // namespace win::automation
