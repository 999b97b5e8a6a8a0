#include "app/screen_table.h"

#include <initializer_list>

#include "screens/base_screens.h"
#include "screens/database_profile_ui.h"
#include "screens/options_ui.h"
#include "screens/search_ui.h"
#include "screens/toy_invoice_ui.h"

namespace playdex {

namespace {

template <class Screen>
TScreenFactory::Creator Make() {
    return [] { return std::make_unique<Screen>(); };
}

// Screens that are listed but not built yet show the "under development" page.
TScreenFactory::Creator Later() {
    return Make<TUnderDevelopmentUI>();
}

}  // namespace

TScreenFactory ProgramScreens() {
    TScreenFactory factory;
    struct Row {
        std::initializer_list<int> codes;
        const char* className;
        TScreenFactory::Creator creator;
    };
    const Row rows[] = {
        {{2, 8}, "TViewToyUI", Later()},
        {{3}, "TUIWriteOffToy", Later()},
        {{4}, "TUIRenumberToy", Later()},
        {{5}, "TToyListUI", Later()},
        {{6}, "TUIToyInvoice", Make<TUIToyInvoice>()},
        {{7}, "TUIWToyAudit", Later()},
        {{9}, "TDeleteToyUI", Later()},
        {{10, 11}, "TViewToyImageUI", Later()},
        {{12, 52}, "TReportToyUI", Later()},
        {{13}, "TToyLabelUI", Later()},
        {{14}, "TWriteOffToyDeleteUI", Later()},
        {{15}, "THireChargeUI", Later()},
        {{16, 17}, "TViewMemberUI", Later()},
        {{18}, "TListMemberUI", Later()},
        {{19}, "TMemberDeleteLeftUI", Later()},
        {{20, 21}, "TViewChildUI", Later()},
        {{22}, "TChildAgeReportUI", Later()},
        {{23}, "TListChildrenUI", Later()},
        {{24}, "TEditLetterUI", Later()},
        {{25}, "TExportMembersUI", Later()},
        {{26}, "TMemberCalendarUI", Later()},
        {{27}, "TToyCalendarUI", Later()},
        {{28}, "TBranchCalendarUI", Later()},
        {{29, 30}, "TMemberFeeUI", Later()},
        {{31}, "TMemberFeeCollectedReportUI", Later()},
        {{32}, "TMemberFeeUnpaidReportUI", Later()},
        {{33, 36}, "THistoryQueryUI", Later()},
        {{34, 35}, "TUIHistoryList", Later()},
        {{37}, "THistoryDeleteUI", Later()},
        {{38, 39, 40, 41, 46}, "TUILoanList", Later()},
        {{42}, "TStockCheckUI", Later()},
        {{43}, "TBookOutUI", Later()},
        {{44}, "TBookInUI", Later()},
        {{45}, "TBookInAllUI", Later()},
        {{47}, "TRebookUI", Later()},
        {{48}, "TLoanQueryUI", Later()},
        {{49}, "TUILetterMember", Later()},
        {{50}, "TReportDefToyUI", Later()},
        {{51}, "TReportDefMemberUI", Later()},
        {{53}, "TReportMemberUI", Later()},
        {{54, 55, 56, 57}, "TStatsListUI", Later()},
        {{59}, "TVisitByBranchUI", Later()},
        {{60}, "THistoryByBranchUI", Later()},
        {{61}, "TFinesByBranchUI", Later()},
        {{62}, "TVisitFromHistoryUI", Later()},
        {{63}, "TEditVisitUI", Later()},
        {{64}, "TListVisitsUI", Later()},
        {{67, 68, 69}, "TSearchUI", Make<TSearchUI>()},
        {{70, 71, 74}, "TExtraFieldUI", Later()},
        {{72, 73}, "TExtraFieldListUI", Later()},
        {{75}, "TExtraFieldDeleteUI", Later()},
        {{76}, "TExtraFieldSetUI", Later()},
        {{77}, "TExtraFieldStatUI", Later()},
        {{78}, "TExtraFieldStatManyUI", Later()},
        {{79}, "TExtraFieldStatCompareUI", Later()},
        {{80}, "TExtraFieldStatHistoryUI", Later()},
        {{81}, "TExtraFieldStatVisitUI", Later()},
        {{82}, "TListBranchUI", Later()},
        {{83, 84}, "TViewBranchUI", Later()},
        {{85}, "TBranchToBranchUI", Later()},
        {{86}, "TListCategoryUI", Later()},
        {{87, 88}, "TViewCategoryUI", Later()},
        {{90}, "TOptionsUI", Make<TOptionsUI>()},
        {{91}, "TCancelledUI", Make<TCancelledUI>()},
        {{92}, "TUnderDevelopmentUI", Make<TUnderDevelopmentUI>()},
        {{94}, "TDatabaseProfileUI", Make<TDatabaseProfileUI>()},
        {{96}, "TUIWelcome", Make<TUIWelcome>()},
        {{100}, "THelpUI", Make<THelpUI>()},
    };
    for (const Row& row : rows)
        for (int code : row.codes)
            factory.Register(static_cast<std::uint8_t>(code), row.className, row.creator);
    return factory;
}

}  // namespace playdex
