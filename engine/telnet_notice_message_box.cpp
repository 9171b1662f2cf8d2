// Until the Telnet dialog exists the notice is a message box that says the
// same: the login name in the caption and in the text, OK or Cancel.
#include <string>

#include "engine/engine_state.h"
#include "engine/telnet_notice.h"
#include "platform/dialogs/dialogs.h"

int ShowTelnetNotice(win::HWND owner) {
    const std::string text =
        "You are about to start a terminal based telnet session.  Please use the following "
        "information to log in:\n\n" +
        std::string(Engine.DialogText.view());
    const int answer = win::MessageBox(owner, text.c_str(), Engine.DialogText.c_str(),
                                       win::MB_OKCANCEL | win::MB_ICONINFORMATION);
    return answer == win::IDOK ? 1 : 2;
}
