#pragma once
// Changes to one toy that reach beyond its own row: a copy under a new number, writing it off,
// giving it a new number (with the rows that name it by number), and deleting it.
#include <string>

#include "base/date_time.h"
#include "domain/toy.h"

namespace playdex {

// A toy's notes, kept among its extra values under "Notes": lines joined by line feeds.
std::string ToyNotes(TToy& toy);
// Empty notes remove the value; several lines are kept as a list.
void SetToyNotes(TToy& toy, const std::string& notes);

// The member number of the loan of the toy with that number; 0 when it is not on loan.
int ToyBorrower(const TToyNumber& number);

// How many toys have the category and number of this one, whatever their copy.
int CopiesOfToy(const TToyNumber& number);
// The number a duplicate of the toy is offered: the copy after the highest copy of its
// category and number, or the toy's own number when no copy below 100 is left (the dialog that
// offers it then refuses it).
TToyNumber ProposedDuplicateNumber(const TToyNumber& number);

// Inserts, in a transaction of its own, a copy of the toy (every field and extra value) under
// the new number. Engine failures roll back and reach the caller; a transaction that is already
// running is refused with EDatabaseException.
void DuplicateToy(const TToy& toy, const TToyNumber& number);

// Writes the toy off on that day and, when the explanation is not blank, adds it to the toy's
// notes on a line of its own; saves the toy. Failures reach the caller.
void WriteOffToy(TToy& toy, TDateTime date, const std::string& explanation);

// Gives the toy the new number in one transaction, with its loan and its reservations, and,
// when `history` is set, the history rows of the old number borrowed from the day the toy was
// acquired until now. Engine failures roll everything back and reach the caller; the toy object
// keeps its old number then.
void RenumberToy(TToy& toy, const TToyNumber& number, bool history);

// Deletes the toy's row, in a transaction of its own; its history stays. Refused
// (EDatabaseException) while the toy is on loan; engine failures roll back and reach the
// caller.
void DeleteToy(TToy& toy);

}  // namespace playdex
