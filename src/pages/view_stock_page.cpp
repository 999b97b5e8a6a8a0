/*
 * Fills the context for the page of one toy: its fields, prices, two graph addresses and loan
 * state. The execute method turns the typed number into a toy number and opens the toy; the
 * helpers then add what depends on dates and on an open loan. Keys such as notFound, writtenOff
 * and onLoan are put only when they apply, so their absence carries meaning too. The template name
 * is put before the toy is looked up, so that the not found answer has a page to appear on.
 */
#include "pages/view_stock_page.h"

#include "base/date_time.h"
#include "base/program.h"
#include "base/text.h"
#include "base/vocabulary.h"
#include "domain/loan.h"
#include "domain/money.h"
#include "domain/toy.h"
#include "framework/context.h"
#include "framework/url.h"

namespace playdex {

namespace {

std::string Price(std::int64_t amount, const std::string& storedCode) {
    const Money money = StoredMoney(amount, storedCode);
    return CurrencyText(money.amount, money.code);
}

// The graphs start when the toy came to the library; without a date of acquisition (or with one
// still to come) they start at its first loan.
void PutGraphs(TContext& context, const TToy& toy) {
    const std::string stored = toy.Number.StoredText();
    std::vector<std::string> pairs = {"stockItem", stored};
    // A zero date or one after today adds no dateFrom pair, so the address then carries the toy
    // number alone. A toy acquired today still passes, since the comparison includes equality.
    if (!toy.DateAcquired.IsZero() && toy.DateAcquired.value <= Today().value) {
        pairs.push_back("dateFrom");
        pairs.push_back(ShortDate(DateOf(toy.DateAcquired)));
    }
    // Both graphs take the stored number, not the text people type. The loan graph gets all of it,
    // while the second graph gets a prefix: a stored text "AB12/3" would be cut to "AB12/".
    context.put("loanGraph", makeURL("graph.LoanOfToy.png", pairs));
    // Every copy: the stored number up to and including the "/" before the copy.
    context.put("copiesGraph", makeURL("graph.LoanOfDuplicateToys.png",
                                       {"stockItem", stored.substr(0, stored.find('/') + 1)}));
}

void PutLoan(TContext& context, const TToy& toy) {
    const std::string words = Program().vocabulary->Toy;
    TLoan loan;
    if (!loan.Open(toy.Number.StoredText())) {
        context.put("loanState", "This " + words + " is not on loan ");
        return;
    }
    // Reached only when Open found a loan; a toy that is in returns above with neither onLoan nor
    // borrower put.
    context.put("onLoan", "true");
    context.put("borrower", std::to_string(loan.MemNum));
    context.put("loanState", "This " + words + " is on loan to member " +
                                 std::to_string(loan.MemNum) + " since " +
                                 ShortDate(loan.Borrowed) + ", due back " +
                                 ShortDate(loan.DueBack) + " (" + loan.DueText() + ")");
}

}  // namespace

std::string TViewStockAction::execute() {
    TContext& context = requireContext();
    context.put("templateName", "viewStock");
    const std::string toyWord = Program().vocabulary->Toy;
    context.put("toyWord", toyWord);
    TToyNumber number;
    number.SetUserText(Trim(stockNumber));
    TToy toy;
    // The number is tested first, so Open is not tried with an invalid one. Both refusals give the
    // same message, which repeats the text as it was typed, before trimming.
    if (!number.Valid() || !toy.Open(number)) {
        context.put("notFound", "No " + LowerCase(toyWord) + " has number " + stockNumber + ".");
        return ActionStatus::Success;
    }
    const std::string shown = toy.Number.UserText();
    context.put("toyNumber", shown);
    context.put("name", toy.Name);
    context.put("manufacturer", toy.Manufacturer);
    context.put("acquiredFrom", toy.AcquiredFrom);
    context.put("dateAcquired", ShortDateOrEmpty(toy.DateAcquired));
    context.put("howAcquired", HowAcquiredName(toy.HowAcquired));
    context.put("notes", toy.GetExtraField("Notes"));
    // A toy stored without a branch is shown under the name Base; the toy itself is not changed.
    context.put("branch", toy.Branch.empty() ? std::string("Base") : toy.Branch);
    context.put("costPrice", Price(toy.Price, toy.PriceCur));
    context.put("discountPrice", Price(toy.DiscountPrice, toy.DiscountPriceCur));
    context.put("hireCharge", Price(toy.HireCharge, toy.HireChargeCur));
    context.put("maintenancePrice", Price(toy.MaintenanceCost, toy.MaintenanceCostCur));
    if (toy.WrittenOff)
        context.put("writtenOff", "Written off " + ShortDateOrEmpty(toy.DateWrittenOff()));
    PutGraphs(context, toy);
    PutLoan(context, toy);
    return ActionStatus::Success;
}

}  // namespace playdex
