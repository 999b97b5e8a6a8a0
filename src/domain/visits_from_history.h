#pragma once
// Visits made in bulk from the loan history: a member who borrowed or returned a toy on a day
// visited the library that day.
#include "base/date_time.h"
#include "base/status.h"

namespace playdex {

struct TVisitsMade {
    // New visit rows.
    int made = 0;
    // Member-days that already had a visit (at any branch): left as they are.
    int existing = 0;
    // History rows without a member number or a day.
    int skipped = 0;
    // Visits that could not be saved; each is logged.
    int failed = 0;

    bool Succeeded() const { return failed == 0; }
};

// Makes the missing visits for the loans borrowed from `fromDate` to `toDate`: on the days of
// borrowing, or on their days of return. The branch is the loan's, else the member's, else
// "Base". Progress goes to WindowApp() when there is one. Failures to read the history raise;
// failures to save a visit are counted and the run goes on.
TVisitsMade MakeVisitsFromHistory(bool fromBorrowing, TDateTime fromDate, TDateTime toDate);

// The same, for a screen: true only when nothing failed; `made` is the number of new visits
// (also when something failed). A failure is logged, never raised.
bool MakeVisitsFromHistory(bool fromBorrowing, TDateTime fromDate, TDateTime toDate, int& made);

}  // namespace playdex
