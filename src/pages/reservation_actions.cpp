/*
 * Carries out the reservation pages: listing, cancelling one reservation, cancelling the expired
 * ones and adding. On success they finish in PutReservationList, which gives the context the
 * template's name and an iterator over the rows in the wanted order. Changes to the stored
 * reservations come before that step, so the list is asked for after them. Adding has two stages:
 * doValidation collects messages in errors(), and doExecute stores the reservation and puts the
 * list's template name in place of the form's.
 */
#include "pages/reservation_actions.h"

#include <memory>
#include <optional>

#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "base/vocabulary.h"
#include "db/oid.h"
#include "domain/member.h"
#include "domain/reservation.h"
#include "domain/toy.h"
#include "domain/toy_number.h"
#include "domain/user_notices.h"
#include "framework/context.h"
#include "pages/reservation_iterator.h"

namespace playdex {

namespace {

// The form's period when none is given: from today for four weeks.
constexpr int DefaultReservationDays = 28;
// Dates up to here were not given (day 0) or are typing slips.
constexpr double EarliestReservationDay = 30000;  // 18/02/1982

// The Oid a cancel link names; raises EReservationException for anything else.
std::int64_t ReservationOid(const std::string& text) {
    // Spaces around the number are dropped first, so " 42 " gives 42 and a blank text gets the
    // message for a missing number.
    const std::string oid = Trim(text);
    if (oid.empty())
        throw EReservationException(
            "No reservation was cancelled: the link does not say which reservation to cancel");
    const std::optional<std::int64_t> value = ParseOid(oid);
    if (!value)
        throw EReservationException("No reservation was cancelled: \"" + oid +
                                    "\" is not the number of a reservation");
    return *value;
}

// The order `sort` asks for by its first letter: "m" by member, "t" by toy, else by start.
TReservationOrder ReservationOrder(const std::string& sort) {
    // front() must not be called on an empty string, so a space stands in and falls through to the
    // order by start. The letter is compared as written: "member" sorts by member, "Member" by
    // start.
    const char first = sort.empty() ? ' ' : sort.front();
    if (first == 'm') return TReservationOrder::ByMember;
    if (first == 't') return TReservationOrder::ByToy;
    return TReservationOrder::ByStart;
}

// Shared by the pages that have a `sort` parameter and by TReservationAddAction, which has none
// and passes its order directly.
void PutReservationList(TContext& context, TReservationOrder order) {
    context.put("templateName", "Reservation");
    context.putObject("reservations",
                      std::make_unique<TReservationIterator>(ReservationList(order)));
}

}  // namespace

void TAbstractReservationAction::putReservationList() {
    PutReservationList(requireContext(), ReservationOrder(sort));
}

std::string TReservationAction::execute() {
    TContext& context = requireContext();
    // The start is settled first because the end is derived from it. With no dates given on 10
    // March, the period becomes 10 March to 7 April; an end before the start is replaced in the
    // same way.
    if (reserveFrom.value <= 1000) reserveFrom = Today();
    if (reserveTo < reserveFrom) reserveTo = IncDay(reserveFrom, DefaultReservationDays);
    context.put("reserveFrom", ShortDate(reserveFrom));
    context.put("reserveTo", ShortDate(reserveTo));
    putReservationList();
    return ActionStatus::Success;
}

std::string TCancelReservationAction::execute() {
    TContext& context = requireContext();
    const std::int64_t number = ReservationOid(oid);
    // Read before deleting, because the log line and the refilled form below need the values of
    // the row that is about to go.
    const auto cancelled = ReadReservation(number);
    // A delete count of 0 covers a reservation that disappeared between the read and the delete.
    if (!cancelled || DeleteReservation(number) == 0) {
        FrameworkLogger().warn("There is no reservation " + std::to_string(number) + " to cancel");
        return ActionStatus::Error;
    }
    Logger().info("Reservation " + std::to_string(number) + " of " +
                  ShownToyNumber(cancelled->stockItem()) + " by member " +
                  std::to_string(cancelled->memberNumber()) + " cancelled");
    // The form gets the reservation as it was kept, not as the link spelled it, so that Reserve
    // makes the same reservation again.
    stockItem = ShownToyNumber(cancelled->stockItem());
    memberNumber = cancelled->memberNumber();
    reserveFrom = cancelled->reservedFrom();
    reserveTo = cancelled->reservedTo();
    // Written back from the parsed number, so the form and "undo" carry plain digits without the
    // spaces the link may have had.
    oid = std::to_string(number);
    context.put("undo", oid);
    putReservationList();
    return ActionStatus::Success;
}

std::string CancelExpiredQuestion(long long count) {
    return "Do you want to cancel these " + std::to_string(count) + " reservation(s)?";
}

std::string TCancelExpiredReservationsAction::execute() {
    const std::int64_t count = ExpiredReservationCount(Today());
    // With a count of 0 the && stops before AskUserYesNo, so the user is not asked about nothing.
    // The assignment also replaces whatever `confirmed` held before.
    confirmed = count > 0 && AskUserYesNo(CancelExpiredQuestion(count));
    if (confirmed) {
        const std::int64_t deleted = DeleteExpiredReservations(Today());
        Logger().info(std::to_string(deleted) + " expired reservation(s) cancelled");
    }
    // Runs after the deletion and on either answer, filling in the form's period and the list as
    // the plain reservation page does.
    return TReservationAction::execute();
}

// The two dates are left out here because doValidation has its own message for them: an unread
// date stays at day 0, which is below EarliestReservationDay.
bool TReservationAddAction::reportsBadParameter(const TParameterProblem& problem) const {
    return !SameText(problem.name, "reserveFrom") && !SameText(problem.name, "reserveTo");
}

// Tells a number that could not be read from one that was read but belongs to no member.
bool TReservationAddAction::memberNumberUnreadable() const {
    for (const auto& bad : badParameters())
        if (SameText(bad.name, "memberNumber")) return true;
    return false;
}

void TReservationAddAction::doValidation() {
    TContext& context = requireContext();
    context.put("templateName", "ReservationAdd");
    const std::string& toyWord = Program().vocabulary->Toy;

    // The checks add their messages without returning, so one posting can show several faults at
    // once.
    if (reserveFrom.value < EarliestReservationDay || reserveTo.value < EarliestReservationDay)
        errors().add("Date is too far in the past");
    if (reserveFrom > reserveTo) errors().add("From date must be less than To date");

    // Skipped for an unreadable number; otherwise the form would also complain about a member
    // number nobody typed.
    if (!memberNumberUnreadable()) {
        TMember member;
        if (!member.OpenByNumber(memberNumber))
            errors().add("There is no member " + std::to_string(memberNumber));
        else if (member.HasLeft())
            errors().add("Member " + std::to_string(memberNumber) + " has left");
    }

    switch (ToyStatus(stockItem)) {
        case ToyStatusCode::None:
            errors().add("No " + toyWord + " has number " + stockItem);
            break;
        case ToyStatusCode::WrittenOff:
            errors().add(toyWord + " " + stockItem + " is written off");
            break;
        default:
            break;
    }

    // The overlap is looked up only when nothing else is wrong, since it needs a known toy and a
    // period in the right order. Any count other than 0 refuses the reservation.
    if (errors().empty() && CountOverlapping(StoredFromUserText(stockItem), reserveFrom, reserveTo))
        errors().add("This " + toyWord + " already has a reservation for an overlapping period");
}

// Relies on doValidation having accepted the dates, member and toy; nothing is checked again here.
// The toy number goes through the same StoredFromUserText conversion as in the overlap check, so
// both use the same form of it.
void TReservationAddAction::doExecute() {
    TMutableReservation reservation;
    reservation.setStockItem(StoredFromUserText(stockItem));
    reservation.setMemberNumber(memberNumber);
    reservation.setReservedFrom(DateOf(reserveFrom));
    reservation.setReservedTo(DateOf(reserveTo));
    SaveReservation(reservation);
    Logger().info("Reservation " + std::to_string(reservation.oid()) + " of " +
                  ShownToyNumber(reservation.stockItem()) + " by member " +
                  std::to_string(memberNumber) + " made");
    PutReservationList(requireContext(), TReservationOrder::ByStart);
}

}  // namespace playdex
