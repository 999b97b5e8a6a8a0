#pragma once
// How the domain rules reach the person at the window: message boxes, Yes/No questions and the
// busy cursor through the program's status notifier. Without a window (start-up, tests without
// one) a message is logged, a question is answered No and the cursor is left alone.
#include <string>

#include "base/status.h"

namespace playdex {

void ShowUserMessage(TMessageKind kind, const std::string& text);
bool AskUserYesNo(const std::string& question);

// Counts the window's busy cursor up for as long as it lives.
class TProgramBusy : public TBusyCursor {
  public:
    TProgramBusy();
};

}  // namespace playdex
