/*
 * Passes messages, questions and the busy cursor to the window's application object when there is
 * one.
 */
#include "domain/user_notices.h"

#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"

namespace playdex {

void ShowUserMessage(TMessageKind kind, const std::string& text) {
    if (TApp* app = WindowApp()) {
        app->ShowMessage(kind, text);
        return;
    }
    if (kind == TMessageKind::Information)
        Logger().info(text);
    else
        Logger().warn(text);
}

bool AskUserYesNo(const std::string& question) {
    // Without a window the answer is No, so an action that needs consent does not go ahead
    // unattended.
    TApp* app = WindowApp();
    return app != nullptr && app->AskUser(question);
}

TProgramBusy::TProgramBusy() : TBusyCursor(WindowApp()) {}

}  // namespace playdex
