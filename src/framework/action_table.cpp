/*
 * Fills the registry that the dispatcher reads: action words lead to action classes, and a class
 * with a status leads to a view. Template views take the registry's template engine at the moment
 * they are mapped, so the engine must be set before this runs.
 */
#include "framework/action_table.h"

#include "app/error_report.h"
#include "app/log_view.h"
#include "framework/dispatcher.h"
#include "pages/calendar_year_action.h"
#include "pages/page_actions.h"
#include "pages/query_actions.h"
#include "pages/welcome_action.h"

namespace playdex {

// The one place where action words are registered. Words come first, in the order a reader of
// the table expects them; the views follow.
void RegisterActions(TFrameworkRegistry& registry) {
    registry.registerAction<TWelcomeAction>("welcome");
    registry.registerAction<TSummaryAction>("home");
    // Several words may share one class; the view is mapped by class, so these three need a single
    // mapping below.
    registry.registerAction<TSummaryAction>("calendar");
    registry.registerAction<TSummaryAction>("summary");
    registry.registerAction<TSearchAction>("search");
    registry.registerAction<TPageAction>("page");
    registry.registerAction<TActiveMembersAction>("activeMembers");
    registry.registerAction<TCalendarYear2Action>("calendarYear");
    registry.registerAction<TLogAction>("viewLog");
    registry.registerAction<TErrorReportAction>("errorReport");

    // A status that reaches the view lookup without a pair here ends the run with
    // EGetViewException. Viewless actions and the status "NONE" return before that lookup.
    registry.mapTemplateView<TWelcomeAction>(ActionStatus::Success);
    registry.mapTemplateView<TSummaryAction>(ActionStatus::Success);
    registry.mapTemplateView<TSearchAction>(ActionStatus::Success);
    registry.mapTemplateView<TCalendarYear2Action>(ActionStatus::Success);
    registry.mapView<TLogAction, TLogView>(ActionStatus::Success);
    registry.mapTemplateView<TErrorReportAction>(ActionStatus::Success);
}

}  // namespace playdex
