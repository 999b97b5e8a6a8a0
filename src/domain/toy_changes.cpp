/*
 * Carries out changes to a single toy together with the rows in other tables that refer to it by
 * number. Duplicating, renumbering and deleting each begin a transaction, insist that it is their
 * own, do the work and commit last, so an exception on the way undoes the database part. The
 * caller's toy object is not covered by a transaction, so the functions that alter it before
 * saving put its members back themselves and pass the exception on.
 */
#include "domain/toy_changes.h"

#include "base/text.h"
#include "db/database.h"
#include "db/db_exceptions.h"
#include "domain/loan.h"

namespace playdex {

namespace {

// The transaction of one change; a change made inside someone else's could not be undone alone.
void RequireOwn(const TTransaction& transaction) {
    // Must be called right after the transaction is made and before the first statement, so that a
    // refusal has changed nothing.
    if (!transaction.Began()) throw EDatabaseException("A database transaction is already running");
}

}  // namespace

std::string ToyNotes(TToy& toy) {
    std::string notes;
    for (const auto& line : toy.GetExtraFieldList("Notes")) {
        if (!notes.empty()) notes += "\n";
        notes += line;
    }
    return notes;
}

// Carriage returns go first, so lines are split by line feeds alone, and trailing blanks and line
// feeds follow. "a\r\nb\n" is kept as the list "a\nb", while "a\n" becomes the single value "a".
void SetToyNotes(TToy& toy, const std::string& notes) {
    std::string text;
    for (char c : notes)
        if (c != '\r') text += c;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.find('\n') == std::string::npos)
        toy.SetExtraField("Notes", text);
    else
        toy.SetExtraFieldList("Notes", text);
}

int ToyBorrower(const TToyNumber& number) {
    if (!number.Valid()) return 0;
    TLoan loan;
    return loan.Open(number.StoredText()) ? loan.MemNum : 0;
}

int CopiesOfToy(const TToyNumber& number) {
    if (!number.Valid()) return 0;
    // Stored numbers end in "/" and two digits of copy, so the copies are one range of keys.
    const std::string stem = number.StoredText().substr(0, number.StoredText().size() - 2);
    // "AB 0012/01" gives the stem "AB 0012/", so the range runs from "AB 0012/00" to "AB 0012/99"
    // and takes in the toy itself.
    return static_cast<int>(QueryLibrary().getIntegerWithParameters(
        "SELECT count(*) FROM Toys WHERE ToyNum >= ? AND ToyNum <= ?", {stem + "00", stem + "99"}));
}

TToyNumber ProposedDuplicateNumber(const TToyNumber& number) {
    TToyNumber proposal = number;
    // The search alters its argument, so it works on a copy and `number` stays fit to return when
    // it fails.
    if (!TToy::NextFreeCopy(proposal)) return number;
    return proposal;
}

void DuplicateToy(const TToy& toy, const TToyNumber& number) {
    TToy copy = toy;
    // The copy must lose the identity of the row it came from, so that New treats it as a toy not
    // yet stored. The caller's toy is not altered.
    copy.Oid.clear();
    copy.Exists = false;
    copy.Number = number;
    TTransaction transaction;
    RequireOwn(transaction);
    if (!copy.New()) throw EDatabaseException("The new toy was not written");
    transaction.Commit();
}

void WriteOffToy(TToy& toy, TDateTime date, const std::string& explanation) {
    const bool wasWrittenOff = toy.WrittenOff;
    const TDateTime oldDate = toy.DateWrittenOff();
    const std::string oldNotes = toy.ExtraFieldsMemo();
    toy.SetDateWrittenOff(date);
    if (!Trim(explanation).empty()) {
        std::string notes = ToyNotes(toy);
        if (!notes.empty()) notes += "\n";
        // SetToyNotes replaces the whole value, so the old notes are read first and placed before
        // the explanation.
        SetToyNotes(toy, notes + Trim(explanation));
    }
    try {
        if (!toy.Save()) throw EDatabaseException("The toy was not written");
    } catch (...) {
        // The object says what the row says.
        toy.SetDateWrittenOff(oldDate);
        // Put back after the date, so the earlier flag stands whatever the date setter did to it.
        toy.WrittenOff = wasWrittenOff;
        toy.Load();
        throw;
    }
}

void RenumberToy(TToy& toy, const TToyNumber& number, bool history) {
    // Both numbers are taken before toy.Number changes, because the updates need the old one and
    // the catch block restores it.
    const TToyNumber old = toy.Number;
    const std::string from = old.StoredText();
    const std::string to = number.StoredText();
    TTransaction transaction;
    RequireOwn(transaction);
    try {
        // Loans before the toy was acquired keep the old number, as that number may have belonged
        // to another toy then.
        if (history)
            ExecSQL("UPDATE History SET ToyNum = ? WHERE ToyNum = ? AND Borrowed >= ? AND "
                    "Borrowed <= ?",
                    {to, from, TSqlValue::Date(toy.DateAcquired), TSqlValue::DateTime(Now())});
        ExecSQL("UPDATE ToyLoan SET ToyNum = ? WHERE ToyNum = ?", {to, from});
        ExecSQL("UPDATE Reservation SET stockItem = ? WHERE stockItem = ?", {to, from});
        // Changed only after the dependent rows, just before Save writes the toy's own row.
        toy.Number = number;
        if (!toy.Save()) throw EDatabaseException("The toy was not written");
        transaction.Commit();
    } catch (...) {
        // Without a Commit the rows return to the old number, and the object must agree with them.
        toy.Number = old;
        throw;
    }
}

void DeleteToy(TToy& toy) {
    TTransaction transaction;
    RequireOwn(transaction);
    // The loan is looked up inside the transaction that deletes, and 0 means there is none.
    if (ToyBorrower(toy.Number) != 0)
        throw EDatabaseException("The toy " + toy.Number.UserText() + " is on loan");
    if (!toy.Delete()) throw EDatabaseException("The toy was not deleted");
    transaction.Commit();
}

}  // namespace playdex
