// A member fee taken through the real program: the member is on the unpaid list, a payment is
// recorded for them, and then they are gone from that list and their payment is among those
// collected, opened from its amount.
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Starts each test with two members whose fees are due: Ann, number 5, has never paid, and Bob,
// number 6, has one fee that ended on 2020-12-31. Bob stays unpaid throughout and serves as the
// control.
class MemberFeeFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        database.ExecScript(
            "insert into Members (Oid, MemNum, Name, LastName, Joined, Branch, DateLeft) values "
            "(11, 5, 'Ann Archer', 'Archer', '2000-01-01', 'Base', '1899-12-30'),"
            "(12, 6, 'Bob Baker', 'Baker', '2000-01-01', 'Base', '1899-12-30');"
            "insert into MemberFee (Oid, MemberOid, FeeAmount, FeeAmountCur, DateStart, DateEnd) "
            "values (21, 12, 150000, 'GBP', '2020-01-01', '2020-12-31');");
    }

    // Leaves the finished list in the viewer for the caller to read. A failed ASSERT returns from
    // this function only, so the test goes on after it and has to look at the page itself.
    void ListUnpaid(TRunningPlaydex& program) {
        ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuFeeUnpaid"}}).status, 200);
        ASSERT_TRUE(Has(program.Viewer(), "Choose your list of unpaid fees")) << program.Viewer();
        program.Form({{"Date that fees must be paid", ShortDate(Today())}, {"button", "Ok"}});
    }

    TDataFolder data;
};

TEST_F(MemberFeeFlow, AMemberWhoPaysLeavesTheUnpaidList) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();

    ListUnpaid(program);
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "Fees Due On " + ShortDate(Today()))) << page;
    EXPECT_TRUE(Has(page, "<a href=\"member://5\">5</a>")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"member://6\">6</a>"));
    // The end of Bob's last fee, stored as 2020-12-31, is shown with the day first.
    EXPECT_TRUE(Has(page, "31/12/2020"));

    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuFeeCreate"}}).status, 200);
    ASSERT_TRUE(Has(program.Viewer(), "Create Fee Payment")) << program.Viewer();
    // A refused amount first: nothing is written.
    program.Form({{"MemNum", "5"},
                  {"FeeAmount", "0"},
                  {"Cur", "GBP"},
                  {"DateStart", ShortDate(Today())},
                  {"DateEnd", ShortDate(IncDay(Today(), 365))},
                  {"Notes", ""},
                  {"button", "Save"}});
    EXPECT_TRUE(Has(program.Viewer(), "Please enter an amount (not zero)")) << program.Viewer();
    // The one row is Bob's from SetUp, so the refused form has added nothing.
    EXPECT_EQ(data.Count("select count(*) from MemberFee"), 1);
    // The form is posted again without going through the menu: the refusal left it open, and only
    // the amount and the notes differ.
    program.Form({{"MemNum", "5"},
                  {"FeeAmount", "20"},
                  {"Cur", "GBP"},
                  {"DateStart", ShortDate(Today())},
                  {"DateEnd", ShortDate(IncDay(Today(), 365))},
                  {"Notes", "Cash"},
                  {"button", "Save"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "<b>Fee Payment</b>")) << page;
    EXPECT_TRUE(Has(page, "Archer")) << page;
    // Amounts are stored as whole numbers of ten-thousandths: the 20 typed above becomes 20 *
    // 10000 = 200000.
    EXPECT_EQ(data.Count("select count(*) from MemberFee where MemberOid = 11 and "
                         "FeeAmount = 200000"),
              1);

    // The new fee runs from today for 365 days and so covers the date asked for, which takes Ann
    // off the list. Bob's link must still be there, or an empty page would pass as well.
    ListUnpaid(program);
    page = program.Viewer();
    EXPECT_FALSE(Has(page, "member://5")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"member://6\">6</a>")) << page;

    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuFeeCollected"}}).status, 200);
    // The payment is recorded today and today is also the upper date, so the last day of the range
    // has to count.
    program.Form({{"Lower date", ShortDate(IncDay(Today(), -28))},
                  {"Upper date", ShortDate(Today())},
                  {"button", "Ok"}});
    page = program.Viewer();
    // Count returns the first column of the first row whatever the query selects, so it can fetch
    // the Oid the program gave the new fee.
    const std::string oid =
        std::to_string(data.Count("select Oid from MemberFee where MemberOid = 11"));
    ASSERT_TRUE(Has(page, "<a href=\"fee://" + oid + "\">")) << page;
    EXPECT_TRUE(Has(page, "Total:"));

    ASSERT_EQ(program.Event({{"type", "click"}, {"href", "fee://" + oid}}).status, 200);
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "<b>Fee Payment</b>")) << page;
    EXPECT_TRUE(Has(page, "20.00"));
}

}  // namespace
}  // namespace playdex::testing
