#include "domain/user_notices.h"

#include "app/logging.h"
#include "app/program.h"

namespace playdex {

void ShowUserMessage(TMessageKind kind, const std::string& text) {
    if (TApp* app = Program().app) {
        app->ShowMessage(kind, text);
        return;
    }
    if (kind == TMessageKind::Information)
        Logger().info(text);
    else
        Logger().warn(text);
}

bool AskUserYesNo(const std::string& question) {
    TApp* app = Program().app;
    return app != nullptr && app->AskUser(question);
}

TProgramBusy::TProgramBusy() : TBusyCursor(Program().app) {}

}  // namespace playdex
