#pragma once
// The rows of a reservation list for the page's table: each reservation with its toy number as
// people type it, the toy's and member's names, its days and whether it has expired.
#include <string>

#include "base/date_time.h"
#include "framework/iterators.h"

namespace playdex {

class TReservationIterator : public TDataSetIterator {
  public:
    // Over an unopened reservation list (ReservationList).
    explicit TReservationIterator(TQueryPtr dataSet);

    std::string oid() const;
    // The typed form (AB12/1); the stored text when it is not a toy number.
    std::string stockItem() const;
    std::string stockName() const;
    int memberNumber() const;
    std::string memberName() const;
    TDateTime reservedFrom() const;
    TDateTime reservedTo() const;
    // The days from start to end in decimal; empty when not positive.
    std::string duration() const;
    // See ReservationExpired.
    bool expired() const;
};

}  // namespace playdex
