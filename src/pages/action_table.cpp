#include "pages/action_table.h"

#include "framework/dispatcher.h"
#include "framework/page_framework.h"
#include "framework/views.h"
#include "pages/calendar_month_page.h"
#include "pages/calendar_year_action.h"
#include "pages/demo_library_action.h"
#include "pages/error_report.h"
#include "pages/graph_actions.h"
#include "pages/log_view.h"
#include "pages/page_actions.h"
#include "pages/query_actions.h"
#include "pages/reservation_actions.h"
#include "pages/thumbnails_action.h"
#include "pages/welcome_action.h"

namespace playdex {

// The one place where action words are registered. Words come first, in the order a reader of
// the table expects them; the views follow.
void RegisterActions(TFrameworkRegistry& registry) {
    registry.registerAction<TMemoryHistoryAction>("graph.memoryHistory.png");
    registry.registerAction<TSparklineTimingAction>("graph.sparkline.timing.png");
    registry.registerAction<TGraphLoanOfDuplicateToysAction>("graph.LoanOfDuplicateToys.png");
    registry.registerAction<TGraphLoanOfToyAction>("graph.LoanOfToy.png");
    registry.registerAction<TWelcomeAction>("welcome");
    registry.registerAction<TLoadDemoLibraryAction>("loadDemoLibrary");
    registry.registerAction<TSummaryAction>("home");
    registry.registerAction<TSummaryAction>("calendar");
    registry.registerAction<TSummaryAction>("summary");
    registry.registerAction<TSearchAction>("search");
    registry.registerAction<TPageAction>("page");
    registry.registerAction<TActiveMembersAction>("activeMembers");
    registry.registerAction<TCalendarAction>("calendarMonth");
    registry.registerAction<TCalendarYear2Action>("calendarYear");
    registry.registerAction<TLogAction>("viewLog");
    registry.registerAction<TErrorReportAction>("errorReport");
    registry.registerAction<TViewThumbnailsAction>("viewThumbnails");

    // Reservations: the list, cancelling one or every expired one, and the add form. A
    // reservation that is gone answers "ERROR", which has no view: the screen's error page.
    registry.registerAction<TReservationAction>("reservation");
    registry.registerAction<TCancelReservationAction>("cancelReservation");
    registry.registerAction<TCancelExpiredReservationsAction>("cancelExpiredReservations");
    registry.registerAction<TReservationAddAction>("reservationAdd");

    // A graph that could not be drawn shows the placeholder picture in its place.
    registry.mapView<TMemoryHistoryAction, TGraphView>(ActionStatus::Success);
    registry.mapView<TMemoryHistoryAction, TGraphErrorView>(ActionStatus::Error);
    registry.mapView<TSparklineTimingAction, TGraphView>(ActionStatus::Success);
    registry.mapView<TSparklineTimingAction, TGraphErrorView>(ActionStatus::Error);
    registry.mapView<TGraphLoanOfDuplicateToysAction, TGraphView>(ActionStatus::Success);
    registry.mapView<TGraphLoanOfDuplicateToysAction, TGraphErrorView>(ActionStatus::Error);
    registry.mapView<TGraphLoanOfToyAction, TGraphView>(ActionStatus::Success);
    registry.mapView<TGraphLoanOfToyAction, TGraphErrorView>(ActionStatus::Error);
    registry.mapTemplateView<TWelcomeAction>(ActionStatus::Success);
    registry.mapTemplateView<TLoadDemoLibraryAction>(ActionStatus::Success);
    registry.mapTemplateView<TSummaryAction>(ActionStatus::Success);
    registry.mapTemplateView<TSearchAction>(ActionStatus::Success);
    registry.mapView<TLogAction, TLogView>(ActionStatus::Success);
    registry.mapView<TCalendarAction, TCalendarView>(ActionStatus::Success);
    registry.mapTemplateView<TCalendarYear2Action>(ActionStatus::Success);
    registry.mapTemplateView<TErrorReportAction>(ActionStatus::Success);
    registry.mapTemplateView<TViewThumbnailsAction>(ActionStatus::Success);

    registry.mapTemplateView<TReservationAction>(ActionStatus::Success);
    registry.mapTemplateView<TCancelReservationAction>(ActionStatus::Success);
    registry.mapTemplateView<TCancelExpiredReservationsAction>(ActionStatus::Success);
    registry.mapTemplateView<TReservationAddAction>(ActionStatus::Success);
    registry.mapTemplateView<TReservationAddAction>(ActionStatus::Input);
    registry.mapTemplateView<TReservationAddAction>(ActionStatus::Error);
}

std::unique_ptr<TPageFramework> StartPageFramework() {
    auto framework = std::make_unique<TPageFramework>();
    framework->registry().setApplicationValue("imagePath", "/images/");
    RegisterActions(framework->registry());
    return framework;
}

}  // namespace playdex
