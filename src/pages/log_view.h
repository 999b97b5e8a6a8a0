#pragma once
// The "View log" page: the technical log as a table, with the log's own style. The framework
// shows it for the action word "viewLog".
#include <string>

#include "framework/actions.h"
#include "framework/views.h"

namespace playdex {

class TLogAction : public TAction {};

class TLogView : public TXHTMLView {
  public:
    void make() override;
};

}  // namespace playdex
