/*
 * Works out what an overdue toy owes under the rule picked in the settings. ApplyFineSettings
 * turns the user's fine type into one of the TFine classes and stores it in the library state,
 * where FineRule hands it out by reference. A caller then loads a loan with CalcForToy, or sets
 * the due date itself, and asks for Amount, Explanation or FineText. The object is shared, so
 * values left by one caller stay until the next one overwrites them.
 */
#include "domain/fines.h"

#include "base/program.h"
#include "db/database.h"
#include "domain/due_date.h"
#include "domain/library_state.h"
#include "domain/money.h"

namespace playdex {

TFine::TFine() : AsOf(Today()), FDueBack(Today()) {}

std::int64_t TFine::Amount() const {
    return 0;
}

std::string TFine::Explanation() const {
    return {};
}

// The days are counted here and stored, so AsOf must be set first; changing AsOf afterwards does
// not move DaysOverdue until this is called again.
void TFine::SetDueBack(TDateTime date) {
    FDueBack = date;
    FDaysOverdue = WholeDaysBetween(date, AsOf);
}

std::string TFine::FineText() const {
    return FinesInUse() && IsOverdue() ? AmountText(Amount()) : std::string();
}

void TFine::Clear() {
    FDueBack = Today();
    FDaysOverdue = 0;
    FixedAmount = 0;
    HireCharge = 0;
}

bool TFine::CalcForToy(const std::string& toyNumber) {
    // The rule is shared: the fixed amount belongs to the settings, not to the toy looked at.
    const std::int64_t fixedAmount = FixedAmount;
    // Clearing before the query means a toy that is not on loan leaves no days overdue and no hire
    // charge behind from the toy looked at before, so the rule then owes 0.
    Clear();
    FixedAmount = fixedAmount;
    TQueryPtr query = OpenRegisteredQueryWithParameters("#LOAN_HIRE_CHARGE", {toyNumber});
    if (query->RecordCount() == 0) return false;
    query->First();
    SetDueBack(query->FieldByName("DueBack").AsDateTime());
    HireCharge = query->FieldByName("HireCharge").AsCurrency();
    return true;
}

std::int64_t TFineFixed::Amount() const {
    return IsOverdue() ? FixedAmount : 0;
}

std::string TFineFixed::Explanation() const {
    return "Fixed charge";
}

std::int64_t TFineFixedDay::Amount() const {
    return IsOverdue() ? MultiplyAmount(FixedAmount, DaysOverdue()) : 0;
}

std::string TFineFixedDay::Explanation() const {
    return std::to_string(DaysOverdue()) + " days x " + CurrencyText(FixedAmount);
}

// WeeksOverdue gives 1 even at 0 days late, so the IsOverdue test is what keeps a punctual toy
// free. At 10 days late, 10 / 7 + 1 is 2 weeks, and a FixedAmount of 5000 gives 10000.
std::int64_t TFineFixedWeek::Amount() const {
    return IsOverdue() ? MultiplyAmount(FixedAmount, WeeksOverdue()) : 0;
}

std::string TFineFixedWeek::Explanation() const {
    return std::to_string(WeeksOverdue()) + " weeks x " + CurrencyText(FixedAmount);
}

std::int64_t TFineHireDay::Amount() const {
    return IsOverdue() ? MultiplyAmount(HireCharge, DaysOverdue()) : 0;
}

std::string TFineHireDay::Explanation() const {
    return std::to_string(DaysOverdue()) + " days x " + CurrencyText(HireCharge);
}

std::int64_t TFineHireWeek::Amount() const {
    return IsOverdue() ? MultiplyAmount(HireCharge, WeeksOverdue()) : 0;
}

std::string TFineHireWeek::Explanation() const {
    return std::to_string(WeeksOverdue()) + " weeks x " + CurrencyText(HireCharge);
}

std::unique_ptr<TFine> MakeFineRule(int fineType) {
    switch (fineType) {
        case 1:
            return std::make_unique<TFineFixed>();
        case 2:
            return std::make_unique<TFineFixedDay>();
        case 3:
            return std::make_unique<TFineFixedWeek>();
        case 4:
            return std::make_unique<TFineHireDay>();
        case 5:
            return std::make_unique<TFineHireWeek>();
        default:
            return std::make_unique<TFine>();
    }
}

// The position in the list is the FineType, so the order must stay in step with the cases of
// MakeFineRule; position 0 matches its default.
const std::vector<std::string>& FineTypeNames() {
    static const std::vector<std::string> names = {"There are no fines",
                                                   "Fixed amount",
                                                   "Fixed amount per day overdue",
                                                   "Fixed amount per week overdue",
                                                   "Fine of 'hire charge' per day overdue",
                                                   "Fine of 'hire charge' per week overdue"};
    return names;
}

void ApplyFineSettings() {
    const auto& user = Program().userConfig;
    std::unique_ptr<TFine> rule = MakeFineRule(user ? user->FineType : 0);
    rule->FixedAmount = user ? user->FineAmount : 0;
    // Replaces the rule whole, so a reference obtained earlier from FineRule must not be used
    // after the settings are applied. Due date, AsOf and hire charge start afresh too.
    LibraryState().fineRule = std::move(rule);
}

TFine& FineRule() {
    if (!LibraryState().fineRule) ApplyFineSettings();
    return *LibraryState().fineRule;
}

}  // namespace playdex
