#pragma once
// Reservations: a member keeps a toy for a run of days. One row of the table Reservation each,
// holding the toy number in its stored form, so that renumbering a toy carries its reservations
// along. The pages list, add and cancel them; book out refuses a toy reserved by someone else.
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "db/persistant_object.h"
#include "db/query_pool.h"

namespace playdex {

// A reservation as read back: its columns are read-only properties.
class TReservation : public TPersistantObject {
  public:
    const std::string& stockItem() const { return FStockItem; }
    int memberNumber() const { return FMemberNumber; }
    TDateTime reservedFrom() const { return FReservedFrom; }
    TDateTime reservedTo() const { return FReservedTo; }

    // Publishes the properties of TReservation and TMutableReservation.
    static void RegisterProperties();

  protected:
    std::string FStockItem;  // stored form
    int FMemberNumber = 0;
    TDateTime FReservedFrom;
    TDateTime FReservedTo;

    friend std::optional<TReservation> ReadReservation(std::int64_t oid);
};

// A new reservation: it takes a new Oid, the session's user and now when made.
class TMutableReservation : public TReservation {
  public:
    TMutableReservation();
    void setStockItem(std::string stored) { FStockItem = std::move(stored); }
    void setMemberNumber(int number) { FMemberNumber = number; }
    void setReservedFrom(TDateTime day) { FReservedFrom = day; }
    void setReservedTo(TDateTime day) { FReservedTo = day; }
};

// Inserts the reservation with "#INSERTReservation"; a failure raises ESaveObjectException
// "Cannot save object TMutableReservation".
void SaveReservation(TMutableReservation& reservation);

// The reservation with that Oid; none when there is no such row.
std::optional<TReservation> ReadReservation(std::int64_t oid);

// Deletes the reservation with that Oid; the number of rows deleted (0 or 1).
std::int64_t DeleteReservation(std::int64_t oid);

// Whether any reservation of the toy (stored number) meets the days from..to, both included.
// Every reservation counts until it is deleted: the same member's, and those that have ended.
bool CountOverlapping(const std::string& storedToy, TDateTime from, TDateTime to);

// The reservations that no longer hold: ended before today, their toy gone or written off, or
// their member gone or left.
std::int64_t ExpiredReservationCount(TDateTime today);
// Deletes exactly those; the number deleted.
std::int64_t DeleteExpiredReservations(TDateTime today);

// The orders the reservation list comes in; each has its own statement.
enum class TReservationOrder { ByStart, ByMember, ByToy };

// The list of every reservation with its toy's and member's names, unopened.
TQueryPtr ReservationList(TReservationOrder order);

// What a listed reservation needs to tell whether it still holds.
struct TReservationState {
    TDateTime reservedTo;
    bool toyFound = false;
    bool toyWrittenOff = false;
    int memberNumber = 0;
    bool memberFound = false;
    TDateTime memberDateLeft;
};
// True when the reservation has ended before today, its toy is missing or written off, or its
// member is missing, not a member number, or has left.
bool ReservationExpired(const TReservationState& state, TDateTime today);

}  // namespace playdex
