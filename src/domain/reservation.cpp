/*
 * Stores, reads, lists and deletes reservations, and decides when one has lapsed. A new one is
 * stamped by the TMutableReservation constructor, filled through its setters and inserted by
 * SaveReservation; ReadReservation instead restores the stamp and fields of an existing row.
 * Lapsing is judged in two places, by the statements behind ExpiredReservationCount and
 * DeleteExpiredReservations and by ReservationExpired for a row already in hand, so a change to
 * the rule has to reach them all.
 */
#include "domain/reservation.h"

#include <mutex>

#include "base/property_registry.h"
#include "db/database.h"
#include "db/query_library.h"
#include "domain/member.h"

namespace playdex {

void TReservation::RegisterProperties() {
    static std::once_flag once;
    // Runs for every TMutableReservation made, but call_once lets the body complete only once,
    // even with several threads. If the body throws, the next call tries again.
    std::call_once(once, [] {
        // The base class comes first, because the next line dereferences what Find returns for it.
        TPersistantObject::RegisterProperties();
        const TClassProperties& base = *PropertyRegistry().Find<TPersistantObject>();
        PropertyRegistry()
            .Register<TReservation>("TReservation")
            .Inherit<TPersistantObject>(base)
            .Property("stockItem", &TReservation::stockItem)
            .Property("memberNumber", &TReservation::memberNumber)
            .Property("reservedFrom", &TReservation::reservedFrom)
            .Property("reservedTo", &TReservation::reservedTo);
        // The getters are those of TReservation; only the setters belong to the mutable class,
        // which is why the read-only class is registered without them.
        PropertyRegistry()
            .Register<TMutableReservation>("TMutableReservation")
            .Inherit<TPersistantObject>(base)
            .Property("stockItem", &TReservation::stockItem, &TMutableReservation::setStockItem)
            .Property("memberNumber", &TReservation::memberNumber,
                      &TMutableReservation::setMemberNumber)
            .Property("reservedFrom", &TReservation::reservedFrom,
                      &TMutableReservation::setReservedFrom)
            .Property("reservedTo", &TReservation::reservedTo, &TMutableReservation::setReservedTo);
    });
}

TMutableReservation::TMutableReservation() {
    RegisterProperties();
    StampNew();
}

void SaveReservation(TMutableReservation& reservation) {
    reservation.InsertObject("Reservation");
}

std::optional<TReservation> ReadReservation(std::int64_t oid) {
    TQueryPtr query = QueryLibrary().getQuery(
        "SELECT Oid, SaveTimeStamp, SavedByUser, stockItem, memberNumber, reservedFrom, "
        "reservedTo FROM Reservation WHERE Oid = :oid");
    query->SetParam("oid", oid);
    query->Open();
    // At the end straight after opening means that no row has this Oid.
    if (query->Eof()) return std::nullopt;
    TReservation reservation;
    // Puts back the stored Oid, time and user, where a new reservation would get fresh ones from
    // StampNew.
    reservation.SetStamp(query->FieldByName("Oid").AsInteger(),
                         query->FieldByName("SaveTimeStamp").AsDateTime(),
                         query->FieldByName("SavedByUser").AsString());
    reservation.FStockItem = query->FieldByName("stockItem").AsString();
    reservation.FMemberNumber = static_cast<int>(query->FieldByName("memberNumber").AsInteger());
    reservation.FReservedFrom = query->FieldByName("reservedFrom").AsDateTime();
    reservation.FReservedTo = query->FieldByName("reservedTo").AsDateTime();
    return reservation;
}

std::int64_t DeleteReservation(std::int64_t oid) {
    return QueryLibrary().updateDatabase("#DeleteReservation", {TSqlValue(oid)});
}

// Answers yes or no despite its name: the statement's first column is a count, and anything above
// 0 is an overlap.
bool CountOverlapping(const std::string& storedToy, TDateTime from, TDateTime to) {
    TQueryPtr query = QueryLibrary().getQuery("#ReservationCountForItemAndPeriod");
    query->SetParam("toy", storedToy);
    query->SetParam("dateFrom", TSqlValue::Date(from));
    query->SetParam("dateTo", TSqlValue::Date(to));
    query->Open();
    return query->Field(0).AsInteger() > 0;
}

std::int64_t ExpiredReservationCount(TDateTime today) {
    // The values are bound by position, today first and then the member cut-off.
    // DeleteExpiredReservations passes the same pair, so that the number announced and the number
    // deleted rest on the same inputs.
    TQueryPtr query = QueryLibrary().getQueryWithParameters(
        "#ReservationsToCancel", {TSqlValue::Date(today), CurrentMemberCutOffValue()});
    query->Open();
    return query->RowsFound();
}

std::int64_t DeleteExpiredReservations(TDateTime today) {
    return QueryLibrary().updateDatabase("#DeleteExpiredReservations",
                                         {TSqlValue::Date(today), CurrentMemberCutOffValue()});
}

TQueryPtr ReservationList(TReservationOrder order) {
    switch (order) {
        case TReservationOrder::ByMember:
            return QueryLibrary().getQuery("#ReservationsSortM");
        case TReservationOrder::ByToy:
            return QueryLibrary().getQuery("#ReservationsSortT");
        // Leaves the switch for the plain list below, which also serves any value outside the
        // three names.
        case TReservationOrder::ByStart:
            break;
    }
    return QueryLibrary().getQuery("#Reservations");
}

bool ReservationExpired(const TReservationState& state, TDateTime today) {
    // Whole days are compared, so a reservation ending on 4 May holds all that day and lapses on 5
    // May. The leaving date is looked at last, only once the member is known to be found.
    return DateOf(state.reservedTo) < DateOf(today) || !state.toyFound || state.toyWrittenOff ||
           state.memberNumber <= 0 || !state.memberFound || !IsCurrentMember(state.memberDateLeft);
}

}  // namespace playdex
