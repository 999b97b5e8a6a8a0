// A reservation is saved through its named insert with every property in its parameter, its
// days kept as dates, and read back as it was saved.
#include "domain/reservation.h"

#include <gtest/gtest.h>

#include "base/host.h"
#include "domain/domain_test_support.h"

namespace playdex::testing {
namespace {

class ReservationTest : public DomainDatabaseTest {};

TEST_F(ReservationTest, ANewReservationIsSavedAndReadBackAsItWasMade) {
    TMutableReservation reservation;
    // The object has its Oid and user from construction on, before anything is saved.
    EXPECT_GT(reservation.oid(), 0);
    EXPECT_EQ(reservation.savedByUser(), SessionUserName());
    reservation.setStockItem("AB 0012/01");
    reservation.setMemberNumber(17);
    reservation.setReservedFrom(EncodeDate(2012, 2, 29));
    reservation.setReservedTo(EncodeDate(2012, 3, 10));
    SaveReservation(reservation);

    // The row is checked with plain SQL first, so an error made alike in saving and reading cannot
    // cancel itself out.
    EXPECT_EQ(Count("SELECT count(*) FROM Reservation WHERE Oid = ? AND stockItem = 'AB 0012/01' "
                    "AND memberNumber = 17 AND reservedFrom = '2012-02-29' AND "
                    "reservedTo = '2012-03-10' AND SavedByUser = ?",
                    {reservation.oid(), SessionUserName()}),
              1);
    const auto read = ReadReservation(reservation.oid());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->stockItem(), "AB 0012/01");
    EXPECT_EQ(read->memberNumber(), 17);
    EXPECT_EQ(read->reservedFrom(), EncodeDate(2012, 2, 29));
    EXPECT_EQ(read->reservedTo(), EncodeDate(2012, 3, 10));
    // The time stamp counts in days, so 1.0 / 86400 allows a difference of one second between the
    // stored time and the one in memory.
    EXPECT_NEAR(read->saveTimestamp().value, reservation.saveTimestamp().value, 1.0 / 86400);
    EXPECT_FALSE(ReadReservation(reservation.oid() + 1).has_value());

    // The result is the number of rows deleted. Trying the neighbouring Oid first shows that only
    // the reservation asked for goes.
    EXPECT_EQ(DeleteReservation(reservation.oid() + 1), 0);
    EXPECT_EQ(DeleteReservation(reservation.oid()), 1);
    EXPECT_FALSE(ReadReservation(reservation.oid()).has_value());
}

TEST_F(ReservationTest, AFailedSaveNamesTheClass) {
    // Without its table the insert must fail; the exception then names the class and carries the
    // database's error as its cause.
    ExecSQL("DROP TABLE Reservation");
    TMutableReservation reservation;
    try {
        SaveReservation(reservation);
        FAIL() << "saved without a table";
    } catch (const ESaveObjectException& e) {
        EXPECT_EQ(e.Text(), "Cannot save object TMutableReservation");
        EXPECT_TRUE(e.Cause());
    }
}

}  // namespace
}  // namespace playdex::testing
