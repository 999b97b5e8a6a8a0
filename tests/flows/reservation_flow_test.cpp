// Reservations through the real program: a volunteer reserves a toy with the posted form, sees
// it listed, book out to another member in that period is refused with a link to it, and the
// cancel link frees the toy again.
#include <gtest/gtest.h>

#include <regex>

#include "base/date_time.h"
#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Gives a day counted from today, written as the forms take it. Periods built from it keep their
// place around the present whenever the test is run.
std::string Day(int offset) {
    return ShortDate(IncDay(Today(), offset));
}

// Leaves one toy that is in stock and two members, so that a refusal for Bob, number 6, can come
// only from what Ann, number 5, has reserved.
class ReservationFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired, WrittenOff, "
            "DateWrittenOff) values "
            "(1, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', '2020-01-01', 0, '1899-12-30');"
            "insert into Members (Oid, MemNum, Name, LastName, Joined, Branch, DateLeft) values "
            "(11, 5, 'Ann', 'Ann', '2019-01-01', 'Base', '1899-12-30'),"
            "(12, 6, 'Bob', 'Bob', '2019-01-01', 'Base', '1899-12-30');");
    }

    TDataFolder data;
};

TEST_F(ReservationFlow, AReservedToyIsRefusedToAnotherMemberUntilItIsCancelled) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "click"}, {"href", "reservation"}}).status, 200);
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "<h1>Reservations</h1>")) << page;

    // The toy is typed in small letters and without its copy number. The page must show it as
    // AB1/1, and the row must hold the ToyNum 'AB 0001/01'.
    program.Form({{"stockItem", "ab1"},
                  {"memberNumber", "5"},
                  {"reserveFrom", Day(2)},
                  {"reserveTo", Day(9)},
                  {"button", "Reserve"}},
                 "post", "reservationAdd");
    page = program.Viewer();
    ASSERT_TRUE(Has(page, "<td>AB1/1</td>\n<td>Ark</td>")) << page;
    // The length is the difference of the two days: 9 - 2 = 7.
    EXPECT_TRUE(Has(page, "<td>" + Day(2) + "</td>\n<td>(7 days)</td>\n<td>" + Day(9) + "</td>"));
    EXPECT_EQ(data.Count("select count(*) from Reservation where stockItem = 'AB 0001/01' and "
                         "memberNumber = 5"),
              1);
    std::smatch cancel;
    ASSERT_TRUE(
        std::regex_search(page, cancel, std::regex("href=\"(cancelReservation\\?[^\"]+)\"")));
    // A copy is needed because the match only points into page, which is overwritten before the
    // link is used.
    const std::string cancelLink = cancel[1];

    // The same days again are refused with the form and its reason.
    program.Form({{"stockItem", "AB1"},
                  {"memberNumber", "6"},
                  {"reserveFrom", Day(9)},
                  {"reserveTo", Day(12)},
                  {"button", "Reserve"}},
                 "post", "reservationAdd");
    page = program.Viewer();
    // Ann's period ends on day 9 and Bob's begins on it. One shared day is enough for an overlap,
    // so the last day belongs to the reservation.
    EXPECT_TRUE(Has(page, "<h1>Add Reservation</h1>")) << page;
    EXPECT_TRUE(Has(page, "This Toy already has a reservation for an overlapping period"));

    program.Event({{"type", "menu"}, {"item", "mnuBookOut"}});
    // The loan from day 0 to day 14 encloses the whole reservation from day 2 to day 9. The same
    // pairs are posted again after the cancellation, so the reservation is all that differs
    // between the refusal and the confirmation.
    const TFormPairs bookOut = {{"ToyNum", "AB1"},
                                {"MemNum", "6"},
                                {"Borrowed", Day(0)},
                                {"DueBack", Day(14)},
                                {"button", "Ok"}};
    program.Form(bookOut);
    page = program.Viewer();
    // The text stops at oid= because the program chooses the number that follows.
    EXPECT_TRUE(Has(page, "This Toy is <a href=\"reservation?stockItem=AB1/1&oid=")) << page;
    EXPECT_FALSE(Has(page, "Confirm booking out"));

    ASSERT_EQ(program.Event({{"type", "click"}, {"href", cancelLink}}).status, 200);
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Reservation cancelled")) << page;
    // The toy stays filled in on the page after its reservation is cancelled.
    EXPECT_TRUE(Has(page, "value=\"AB1/1\""));
    EXPECT_EQ(data.Count("select count(*) from Reservation"), 0);

    program.Event({{"type", "menu"}, {"item", "mnuBookOut"}});
    program.Form(bookOut);
    EXPECT_TRUE(Has(program.Viewer(), "Confirm booking out"));
}

}  // namespace
}  // namespace playdex::testing
