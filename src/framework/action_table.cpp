#include "framework/action_table.h"

#include "app/error_report.h"
#include "app/log_view.h"
#include "framework/dispatcher.h"
#include "ui/base_screens.h"

namespace playdex {

// The one place where action words are registered. Words come first, in the order a reader of
// the table expects them; the views follow.
void RegisterActions(TFrameworkRegistry& registry) {
    // Until the welcome page of the framework exists, "welcome" shows the plain starting page.
    registry.registerAction<TStartingWelcomeAction>("welcome");
    registry.registerAction<TLogAction>("viewLog");
    registry.registerAction<TErrorReportAction>("errorReport");

    registry.mapView<TLogAction, TLogView>(ActionStatus::Success);
    registry.mapTemplateView<TErrorReportAction>(ActionStatus::Success);
    registry.mapView<TStartingWelcomeAction, TStartingWelcomeView>(ActionStatus::Success);
}

}  // namespace playdex
