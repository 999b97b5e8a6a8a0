/*
 * Builds the table that ties screen codes to a class name and a way to make the screen. Running it
 * makes no screen: each row carries a creator, and a screen exists only once its creator is
 * called. ProgramScreens lists the rows, registers every code of each row and returns the filled
 * factory to start-up, which may add the self-test screens before it builds the main window on the
 * result. A new screen needs its header included here and a row in the table.
 */
#include "app/screen_table.h"

#include <initializer_list>

#include "screens/base_screens.h"
#include "screens/book_in_all_ui.h"
#include "screens/book_in_ui.h"
#include "screens/book_out_ui.h"
#include "screens/branch_collations_ui.h"
#include "screens/branch_list_ui.h"
#include "screens/branch_move_ui.h"
#include "screens/branch_page_ui.h"
#include "screens/calendar_ui.h"
#include "screens/category_list_ui.h"
#include "screens/category_page_ui.h"
#include "screens/child_age_report_ui.h"
#include "screens/child_list_ui.h"
#include "screens/child_page_ui.h"
#include "screens/database_profile_ui.h"
#include "screens/extra_field_delete_ui.h"
#include "screens/extra_field_list_ui.h"
#include "screens/extra_field_page_ui.h"
#include "screens/extra_field_set_ui.h"
#include "screens/history_delete_ui.h"
#include "screens/history_list_ui.h"
#include "screens/history_query_ui.h"
#include "screens/loan_list_ui.h"
#include "screens/loan_query_ui.h"
#include "screens/member_delete_left_ui.h"
#include "screens/member_export_ui.h"
#include "screens/member_fee_reports_ui.h"
#include "screens/member_fee_ui.h"
#include "screens/member_list_ui.h"
#include "screens/member_page_ui.h"
#include "screens/options_ui.h"
#include "screens/rebook_ui.h"
#include "screens/search_ui.h"
#include "screens/stats_list_ui.h"
#include "screens/stock_check_ui.h"
#include "screens/toy_bulk_ui.h"
#include "screens/toy_forms_ui.h"
#include "screens/toy_invoice_ui.h"
#include "screens/toy_list_ui.h"
#include "screens/toy_page_ui.h"
#include "screens/toy_picture_ui.h"
#include "screens/visit_editor_ui.h"
#include "screens/visit_list_ui.h"
#include "screens/visits_from_history_ui.h"
#include "screens/written_off_audit_ui.h"

namespace playdex {

namespace {

// Screen is named only as a template argument, so the class must be complete here, which is why
// the header of each built screen is included above. The class also needs a constructor that takes
// no arguments.
template <class Screen>
TScreenFactory::Creator Make() {
    // Each call makes a fresh screen and passes its ownership to the caller, so nothing kept in a
    // screen's members carries over to the next one. The lambda captures nothing and can therefore
    // outlive this function.
    return [] { return std::make_unique<Screen>(); };
}

// Screens that are listed but not built yet show the "under development" page.
TScreenFactory::Creator Later() {
    // The row keeps the class name of the planned screen while the object made is a
    // TUnderDevelopmentUI. Once the real screen exists, replace Later() in its row with Make of
    // that class; the codes and the name can stay.
    return Make<TUnderDevelopmentUI>();
}

}  // namespace

// The factory is returned by value, so each call builds a separate one and additions made by the
// caller do not reach any other.
TScreenFactory ProgramScreens() {
    using namespace ScreenCode;
    TScreenFactory factory;
    // One row stands for one screen class, with all the codes that lead to it.
    struct Row {
        // An initializer_list does not own its elements. Here they live as long as the rows array,
        // because the rows are brace-initialised in place; a Row copied out of this function would
        // point at codes that are gone.
        std::initializer_list<std::uint8_t> codes;
        // A separate string that the compiler does not check against the class in the creator, so
        // renaming a class means changing both by hand.
        const char* className;
        TScreenFactory::Creator creator;
    };
    // Keep each code in a single row: the loop below registers whatever it finds and does not look
    // for duplicates. Codes that share a row share a creator, and the creator is not told which
    // code was asked for, so such a screen has to learn that in another way.
    const Row rows[] = {
        {{ViewToy, CreateToy}, "TViewToyUI", Make<TViewToyUI>()},
        {{WriteOffToy}, "TUIWriteOffToy", Make<TUIWriteOffToy>()},
        {{RenumberToy}, "TUIRenumberToy", Make<TUIRenumberToy>()},
        {{ToyList}, "TToyListUI", Make<TToyListUI>()},
        {{ToyInvoice}, "TUIToyInvoice", Make<TUIToyInvoice>()},
        {{WrittenOffAudit}, "TUIWToyAudit", Make<TUIWToyAudit>()},
        {{DeleteToy}, "TDeleteToyUI", Make<TDeleteToyUI>()},
        {{ViewToyImage, EditToyImage}, "TViewToyImageUI", Make<TViewToyImageUI>()},
        {{PictureCatalogue, ToyReport}, "TReportToyUI", Later()},
        {{ToyLabels}, "TToyLabelUI", Later()},
        {{DeleteWrittenOffToys}, "TWriteOffToyDeleteUI", Make<TWriteOffToyDeleteUI>()},
        {{HireCharge}, "THireChargeUI", Make<THireChargeUI>()},
        {{ViewMember, CreateMember}, "TViewMemberUI", Make<TViewMemberUI>()},
        {{MemberList}, "TListMemberUI", Make<TListMemberUI>()},
        {{DeleteMembersWhoLeft}, "TMemberDeleteLeftUI", Make<TMemberDeleteLeftUI>()},
        {{ViewChild, CreateChild}, "TViewChildUI", Make<TViewChildUI>()},
        {{ChildAgeReport}, "TChildAgeReportUI", Make<TChildAgeReportUI>()},
        {{ChildList}, "TListChildrenUI", Make<TListChildrenUI>()},
        {{EditLetter}, "TEditLetterUI", Later()},
        {{ExportMembers}, "TExportMembersUI", Make<TExportMembersUI>()},
        {{MemberCalendar}, "TMemberCalendarUI", Make<TMemberCalendarUI>()},
        {{ToyCalendar}, "TToyCalendarUI", Make<TToyCalendarUI>()},
        {{BranchCalendar}, "TBranchCalendarUI", Make<TBranchCalendarUI>()},
        {{CreateFee, ViewFee}, "TMemberFeeUI", Make<TMemberFeeUI>()},
        {{FeesCollected}, "TMemberFeeCollectedReportUI", Make<TMemberFeeCollectedReportUI>()},
        {{FeesUnpaid}, "TMemberFeeUnpaidReportUI", Make<TMemberFeeUnpaidReportUI>()},
        {{HistoryQuery, HistoryList}, "THistoryQueryUI", Make<THistoryQueryUI>()},
        {{MemberHistory, ToyHistory}, "TUIHistoryList", Make<TUIHistoryList>()},
        {{DeleteOldHistory}, "THistoryDeleteUI", Make<THistoryDeleteUI>()},
        {{ToysOnLoan, OverdueToys, ToysDueBack, MemberLoans, ToyLoans},
         "TUILoanList",
         Make<TUILoanList>()},
        {{StockCheck}, "TStockCheckUI", Make<TStockCheckUI>()},
        {{BookOut}, "TBookOutUI", Make<TBookOutUI>()},
        {{BookIn}, "TBookInUI", Make<TBookInUI>()},
        {{BookInAll}, "TBookInAllUI", Make<TBookInAllUI>()},
        {{Rebook}, "TRebookUI", Make<TRebookUI>()},
        {{LoansForDates}, "TLoanQueryUI", Make<TLoanQueryUI>()},
        {{MemberLetters}, "TUILetterMember", Later()},
        {{DesignToyReports}, "TReportDefToyUI", Later()},
        {{DesignMemberReport}, "TReportDefMemberUI", Later()},
        {{MemberReport}, "TReportMemberUI", Later()},
        {{MostActiveMembers, LeastActiveMembers, MostPopularToys, LeastPopularToys},
         "TStatsListUI",
         Make<TStatsListUI>()},
        {{VisitsByBranch}, "TVisitByBranchUI", Make<TVisitByBranchUI>()},
        {{HistoryByBranch}, "THistoryByBranchUI", Make<THistoryByBranchUI>()},
        {{FinesByBranch}, "TFinesByBranchUI", Make<TFinesByBranchUI>()},
        {{MakeVisitsFromHistory}, "TVisitFromHistoryUI", Make<TVisitFromHistoryUI>()},
        {{EditVisits}, "TEditVisitUI", Make<TEditVisitUI>()},
        {{VisitList}, "TListVisitsUI", Make<TListVisitsUI>()},
        {{SearchAll, SearchToys, SearchMembers}, "TSearchUI", Make<TSearchUI>()},
        {{NewToyExtraField, NewMemberExtraField, EditExtraField},
         "TExtraFieldUI",
         Make<TExtraFieldUI>()},
        {{ToyExtraFields, MemberExtraFields}, "TExtraFieldListUI", Make<TExtraFieldListUI>()},
        {{DeleteExtraField}, "TExtraFieldDeleteUI", Make<TExtraFieldDeleteUI>()},
        {{SetExtraField}, "TExtraFieldSetUI", Make<TExtraFieldSetUI>()},
        {{ExtraFieldStats}, "TExtraFieldStatUI", Later()},
        {{ExtraFieldStatsMany}, "TExtraFieldStatManyUI", Later()},
        {{ExtraFieldComparison}, "TExtraFieldStatCompareUI", Later()},
        {{ExtraFieldStatsByHistory}, "TExtraFieldStatHistoryUI", Later()},
        {{ExtraFieldStatsByVisits}, "TExtraFieldStatVisitUI", Later()},
        {{BranchList}, "TListBranchUI", Make<TListBranchUI>()},
        {{ViewBranch, CreateBranch}, "TViewBranchUI", Make<TViewBranchUI>()},
        {{MoveBranch}, "TBranchToBranchUI", Make<TBranchToBranchUI>()},
        {{CategoryList}, "TListCategoryUI", Make<TListCategoryUI>()},
        {{ViewCategory, CreateCategory}, "TViewCategoryUI", Make<TViewCategoryUI>()},
        {{Options}, "TOptionsUI", Make<TOptionsUI>()},
        {{Cancelled}, "TCancelledUI", Make<TCancelledUI>()},
        {{UnderDevelopment}, "TUnderDevelopmentUI", Make<TUnderDevelopmentUI>()},
        {{DatabaseProfile}, "TDatabaseProfileUI", Make<TDatabaseProfileUI>()},
        {{Welcome}, "TUIWelcome", Make<TUIWelcome>()},
        {{Help}, "THelpUI", Make<THelpUI>()},
    };
    // The first row passes through the inner loop twice and registers ViewToy and CreateToy, both
    // as "TViewToyUI" with the same creator. The loan row does so five times, from ToysOnLoan to
    // ToyLoans, for "TUILoanList".
    for (const Row& row : rows)
        for (std::uint8_t code : row.codes) factory.Register(code, row.className, row.creator);
    return factory;
}

}  // namespace playdex
