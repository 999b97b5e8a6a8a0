/*
 * Presents the rows of a reservation query to the page's template as named properties. The
 * constructor hands the query to TDataSetIterator and makes sure the property names are
 * registered; the getters then read the current row on demand, so their results change as the
 * iterator moves. Most pass a column through, while the toy number, the duration and the expired
 * flag are worked out from the row.
 */
#include "pages/reservation_iterator.h"

#include <mutex>

#include "base/property_registry.h"
#include "db/statement.h"
#include "domain/reservation.h"
#include "domain/toy_number.h"

namespace playdex {

namespace {

// Called by every constructor, but call_once lets the registration happen a single time even when
// threads build iterators together. PublishIteratorProperties comes first because the result of
// Find<TDataSetIterator> is dereferenced for Inherit.
void PublishReservationIterator() {
    static std::once_flag once;
    std::call_once(once, [] {
        PublishIteratorProperties();
        PropertyRegistry()
            .Register<TReservationIterator>("TReservationIterator")
            .Inherit<TDataSetIterator>(*PropertyRegistry().Find<TDataSetIterator>())
            .Property("oid", &TReservationIterator::oid)
            .Property("stockItem", &TReservationIterator::stockItem)
            .Property("stockName", &TReservationIterator::stockName)
            .Property("memberNumber", &TReservationIterator::memberNumber)
            .Property("memberName", &TReservationIterator::memberName)
            .Property("reservedFrom", &TReservationIterator::reservedFrom)
            .Property("reservedTo", &TReservationIterator::reservedTo)
            .Property("duration", &TReservationIterator::duration)
            .Property("expired", &TReservationIterator::expired);
    });
}

}  // namespace

TReservationIterator::TReservationIterator(TQueryPtr dataSet)
    : TDataSetIterator(std::move(dataSet)) {
    PublishReservationIterator();
}

std::string TReservationIterator::oid() const {
    return dataSet().FieldByName("oid").AsString();
}

std::string TReservationIterator::stockItem() const {
    return ShownToyNumber(dataSet().FieldByName("stockItem").AsString());
}

std::string TReservationIterator::stockName() const {
    return dataSet().FieldByName("stockName").AsString();
}

int TReservationIterator::memberNumber() const {
    return static_cast<int>(dataSet().FieldByName("memberNumber").AsInteger());
}

std::string TReservationIterator::memberName() const {
    return dataSet().FieldByName("memberName").AsString();
}

TDateTime TReservationIterator::reservedFrom() const {
    return dataSet().FieldByName("reservedFrom").AsDateTime();
}

TDateTime TReservationIterator::reservedTo() const {
    return dataSet().FieldByName("reservedTo").AsDateTime();
}

std::string TReservationIterator::duration() const {
    const std::int64_t days = dataSet().FieldByName("duration").AsInteger();
    // A duration of 14 gives "14"; 0 or a negative number gives an empty text.
    return days > 0 ? std::to_string(days) : std::string();
}

bool TReservationIterator::expired() const {
    // Gathers what ReservationExpired needs from the row, so the rule itself stays in the domain
    // code. A null toyOid or memberOid means the row has no such toy or member. WrittenOff and
    // dateLeft are read only when their owner was found; otherwise toyWrittenOff is false and
    // memberDateLeft keeps its initial value.
    const TStatement& row = dataSet();
    TReservationState state;
    state.reservedTo = reservedTo();
    state.toyFound = !row.FieldByName("toyOid").IsNull();
    state.toyWrittenOff = state.toyFound && row.FieldByName("WrittenOff").AsBoolean();
    state.memberNumber = memberNumber();
    state.memberFound = !row.FieldByName("memberOid").IsNull();
    if (state.memberFound) state.memberDateLeft = row.FieldByName("dateLeft").AsDateTime();
    return ReservationExpired(state, Today());
}

}  // namespace playdex
