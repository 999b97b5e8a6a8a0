/*
 * Makes visits from loan history rows, one for a member and day that has none yet. The known
 * member-days are read into a set before the loop, and new ones join the same set, so it catches
 * both older visits and repeats within the run. A processed row is counted as made, existing,
 * skipped or failed. The saves share one transaction committed after the loop, so an exception
 * that leaves the loop skips the commit. The overload with `made` wraps the other and turns its
 * exceptions into false.
 */
#include "domain/visits_from_history.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/visit.h"

namespace playdex {

namespace {

using TMemberDay = std::pair<std::int64_t, std::int64_t>;

// Drops the time of day, so 10:15 and 16:40 on one date give the same number and compare equal as
// a set key.
std::int64_t DayNumber(TDateTime date) {
    return static_cast<std::int64_t>(DateOf(date).value);
}

// The loan's branch, else the member's, else "Base".
std::string VisitBranch(const std::string& loanBranch, const std::string& memberBranch) {
    // Trimming comes before the test, so a branch of nothing but spaces counts as missing: "  "
    // and " North " give "North".
    if (const std::string branch = Trim(loanBranch); !branch.empty()) return branch;
    if (const std::string branch = Trim(memberBranch); !branch.empty()) return branch;
    return "Base";
}

// Who already has a visit on which day, from the first day of the period on.
std::set<TMemberDay> VisitsSince(TDateTime fromDate) {
    std::set<TMemberDay> visits;
    TQueryPtr query =
        OpenRegisteredQueryWithParameters("#VISITS_SINCE", {TSqlValue::Date(fromDate)});
    for (query->First(); !query->Eof(); query->Next())
        visits.emplace(query->FieldByName("MemNum").AsInteger(),
                       DayNumber(query->FieldByName("VisitDate").AsDateTime()));
    return visits;
}

// An exception that is not a database engine error makes the cast null and the answer false, so
// the caller counts it as a failure.
bool IsUniqueClash(const std::exception& e) {
    const auto* engine = dynamic_cast<const EDatabaseEngineException*>(&e);
    return engine && engine->Kind() == TDatabaseErrorKind::UniqueConstraint;
}

}  // namespace

TVisitsMade MakeVisitsFromHistory(bool fromBorrowing, TDateTime fromDate, TDateTime toDate) {
    TApp* app = WindowApp();
    TBusyCursor busy(app);
    if (app) {
        app->SetStatus("Scanning history for " + Program().vocabulary->Toys + " " +
                       (fromBorrowing ? "borrowed..." : "returned..."));
    }
    TQueryPtr history = OpenRegisteredQueryWithParameters(
        fromBorrowing ? "#VISITS_FROM_HISTORY_BORROWED" : "#VISITS_FROM_HISTORY_RETURNED",
        {TSqlValue::Date(fromDate), TSqlValue::Date(toDate)});
    // Read before the transaction starts; a visit someone else saves after this point is not in
    // the set and shows up as a unique clash on saving.
    std::set<TMemberDay> visited = VisitsSince(fromDate);

    if (app) {
        app->StartProgress(0, static_cast<int>(history->RecordCount()));
        app->SetStatus("Making visits...");
    }
    TVisitsMade result;
    // One transaction for the whole run, so a year of history is not a thousand commits; a
    // visit that fails is only that statement's failure.
    TTransaction transaction;
    TVisit visit;
    for (history->First(); !history->Eof(); history->Next()) {
        const std::int64_t member = history->FieldByName("MemNum").AsInteger();
        const TDateTime day = DateOf(history->FieldByName("VisitDay").AsDateTime());
        if (member <= 0 || day.IsZero()) {
            ++result.skipped;
        } else if (!visited.emplace(member, DayNumber(day)).second) {
            // Three loans by member 7 on one day give three rows: the first adds the pair and
            // makes the visit, the other two find it here and add 2 to `existing`. The pair stays
            // in the set even when its save fails, so a later row does not try again.
            ++result.existing;
        } else {
            visit.Close();
            visit.MemNum = static_cast<int>(member);
            visit.VisitDate = day;
            visit.Branch = VisitBranch(history->FieldByName("LoanBranch").AsString(),
                                       history->FieldByName("MemberBranch").AsString());
            try {
                visit.New();
                ++result.made;
            } catch (const std::exception& e) {
                // Someone else may have recorded the visit since the run began.
                if (IsUniqueClash(e)) {
                    ++result.existing;
                } else {
                    ++result.failed;
                    Logger().warn("Cannot create a new visit record for " +
                                  Program().vocabulary->Member + " " + std::to_string(member) +
                                  " on " + ShortDate(day) + ": " + e.what());
                }
            }
            // If this run began the transaction and none is open now, the earlier saves can no
            // longer be committed together, and further ones would run outside it. Raising stops
            // the loop.
            if (transaction.Began() && !InTransaction())
                throw EDatabaseException(
                    "The database gave up the visit records being made from history");
        }
        // Skipped and existing rows step too, because the progress total is the number of history
        // rows.
        if (app) app->StepProgressByOne();
    }
    // Reached with failed rows as well: the visits that were made are kept.
    transaction.Commit();
    if (!result.Succeeded())
        Logger().error("Could not make " + std::to_string(result.failed) +
                       " visit record(s) from history; " + std::to_string(result.made) +
                       " were made");
    return result;
}

bool MakeVisitsFromHistory(bool fromBorrowing, TDateTime fromDate, TDateTime toDate, int& made) {
    // Set first, so a run that raises leaves zero and not the caller's old value.
    made = 0;
    try {
        const TVisitsMade result = MakeVisitsFromHistory(fromBorrowing, fromDate, toDate);
        made = result.made;
        return result.Succeeded();
    } catch (const std::exception& e) {
        Logger().error(e);
        return false;
    }
}

}  // namespace playdex
