#include "pages/action_table.h"

#include "framework/dispatcher.h"
#include "framework/page_framework.h"
#include "framework/views.h"
#include "pages/about_page.h"
#include "pages/backup_page.h"
#include "pages/calendar_month_page.h"
#include "pages/calendar_year_action.h"
#include "pages/database_pages.h"
#include "pages/demo_library_action.h"
#include "pages/error_report.h"
#include "pages/graph_actions.h"
#include "pages/log_view.h"
#include "pages/page_actions.h"
#include "pages/query_actions.h"
#include "pages/reservation_actions.h"
#include "pages/thumbnails_action.h"
#include "pages/timings_page.h"
#include "pages/view_stock_page.h"
#include "pages/welcome_action.h"

namespace playdex {

namespace {

// The pages that look after the database and the program: backups and restoring them, a new
// database, the folders, the timings, the about page and the page of one toy.
void RegisterMaintenanceActions(TFrameworkRegistry& registry) {
    registry.registerAction<TBackupAction>("backup");
    registry.registerAction<TBackupAction>("checkpointBackup");
    registry.registerAction<TRestoreBackupAction>("restoreBackup");
    registry.registerAction<TConfigureDatabaseAction>("configureDatabase");
    registry.registerAction<TCreateDatabaseAction>("createDatabase");
    registry.registerAction<TRecountKeptTablesAction>("recountKeptTables");
    registry.registerAction<TChangeDiskSpaceAction>("changeDiskSpace");
    registry.registerAction<TInstallAction>("install");
    registry.registerAction<TAboutAction>("about");
    registry.registerAction<TTimingsAction>("timings");
    registry.registerAction<TViewStockAction>("viewStock");
    // Answers "NONE": no view, no page.
    registry.registerAction<TStockAgeAction>("stockAge");

    for (const char* status : {ActionStatus::Success, ActionStatus::Error})
        registry.mapTemplateView<TBackupAction>(status);
    // The confirmation, and a refused restore, are the same page.
    for (const char* status : {ActionStatus::Success, ActionStatus::Input})
        registry.mapTemplateView<TRestoreBackupAction>(status);
    for (const char* status : {ActionStatus::Success, ActionStatus::Input})
        registry.mapTemplateView<TConfigureDatabaseAction>(status);
    // A creation that was not asked for by the confirmed form shows the configure page again.
    for (const char* status : {ActionStatus::Success, ActionStatus::Input})
        registry.mapTemplateView<TCreateDatabaseAction>(status);
    registry.mapTemplateView<TChangeDiskSpaceAction>(ActionStatus::Success);
    for (const char* status : {ActionStatus::Success, ActionStatus::Input})
        registry.mapTemplateView<TRecountKeptTablesAction>(status);
    for (const char* status : {ActionStatus::Success, ActionStatus::Input, ActionStatus::Error})
        registry.mapTemplateView<TInstallAction>(status);
    registry.mapTemplateView<TAboutAction>(ActionStatus::Success);
    registry.mapTemplateView<TTimingsAction>(ActionStatus::Success);
    registry.mapTemplateView<TViewStockAction>(ActionStatus::Success);
}

// Reservations: the list, cancelling one or every expired one, and the add form. A reservation
// that is gone answers "ERROR", which has no view: the screen's error page.
void RegisterReservationActions(TFrameworkRegistry& registry) {
    registry.registerAction<TReservationAction>("reservation");
    registry.registerAction<TCancelReservationAction>("cancelReservation");
    registry.registerAction<TCancelExpiredReservationsAction>("cancelExpiredReservations");
    registry.registerAction<TReservationAddAction>("reservationAdd");

    registry.mapTemplateView<TReservationAction>(ActionStatus::Success);
    registry.mapTemplateView<TCancelReservationAction>(ActionStatus::Success);
    registry.mapTemplateView<TCancelExpiredReservationsAction>(ActionStatus::Success);
    for (const char* status : {ActionStatus::Success, ActionStatus::Input, ActionStatus::Error})
        registry.mapTemplateView<TReservationAddAction>(status);
}

}  // namespace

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

    RegisterReservationActions(registry);
    RegisterMaintenanceActions(registry);
}

std::unique_ptr<TPageFramework> StartPageFramework() {
    auto framework = std::make_unique<TPageFramework>();
    framework->registry().setApplicationValue("imagePath", "/images/");
    RegisterActions(framework->registry());
    return framework;
}

}  // namespace playdex
